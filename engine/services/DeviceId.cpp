/*
 * Hands out one identifier per process, taken from memory, else from the file, else newly made and
 * written back. A single mutex covers the whole lookup, file access included, so threads racing on
 * the first call cannot make two different identifiers.
 */
#include "engine/services/DeviceId.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace sf {
namespace {

std::mutex g_Mutex;
std::string g_Id;

// Upper-case digits pass too, although Make writes lower-case ones.
bool WellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string Make() {
    std::random_device device;
    static const char kHex[] = "0123456789abcdef";
    std::string id;
    // The low four bits give an index from 0 to 15, one digit for each draw.
    for (int i = 0; i < 32; ++i) id += kHex[device() & 15u];
    return id;
}

}  // namespace

// The reference is to the cached string itself, so a later Reset empties it; copy the value to
// keep it beyond that.
const std::string& DeviceId::Get() {
    std::lock_guard lock(g_Mutex);
    if (!g_Id.empty()) return g_Id;
    const std::filesystem::path& dir = PreferenceStore::Current().Directory();
    const std::filesystem::path file = dir.empty() ? std::filesystem::path() : dir / "device_id";
    if (!file.empty()) {
        std::ifstream in(file);
        std::string stored;
        // Reading by word drops the trailing newline. A missing, empty or malformed file falls
        // through to a new identifier, which overwrites it.
        if (in >> stored && WellFormed(stored)) {
            g_Id = stored;
            return g_Id;
        }
    }
    g_Id = Make();
    if (!file.empty()) {
        std::ofstream out(file, std::ios::trunc);
        out << g_Id << '\n';
        if (!out) Log::Warning("The device identifier could not be kept in {0}: it lasts for this run only", file.string());
    }
    return g_Id;
}

void DeviceId::Reset() {
    std::lock_guard lock(g_Mutex);
    g_Id.clear();
}

}  // namespace sf
