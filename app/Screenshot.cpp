/*
 * Encodes a picture as PNG in memory, then writes it either straight to a device or through a
 * temporary file that is renamed over the target. Encoding comes first, so a failure there touches
 * no file. The helpers share one `error` string, which must start empty because CloseChecked reads
 * any text in it as an earlier failure.
 */
#include "app/Screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/render/Image.h"

namespace sf::app {
namespace {

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so each pass continues after those already
        // accepted.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure, since retrying without progress could loop forever.
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing more could be written";
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Closes in every case but keeps an earlier error, which tells more than a later one from close.
bool CloseChecked(int fd, std::string& error) {
    // Some file systems report a failed write only at close; a close that fails is a failed write.
    if (close(fd) != 0 && error.empty()) {
        error = std::strerror(errno);
        return false;
    }
    return error.empty();
}

bool WriteDevice(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The result can be ignored: a failure leaves its reason in `error`, and CloseChecked then
    // returns false.
    WriteAll(fd, bytes, error);
    return CloseChecked(fd, error);
}

bool WriteReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    namespace fs = std::filesystem;
    // Through a link to the file it names, so the link stays a link.
    struct stat link {};
    fs::path target(path);
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        target = fs::weakly_canonical(target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    // A hidden name in the same folder, so the rename stays on one file system and is atomic.
    const fs::path temporary =
        target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(getpid()));
    // For shots/a.png and process 42 this opens shots/.a.png.tmp-42. O_NOFOLLOW refuses a link
    // waiting under that name.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (ok && fsync(fd) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    // CloseChecked stands first so that && cannot skip the close after a failed write.
    ok = CloseChecked(fd, error) && ok;
    if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) unlink(temporary.c_str());
    return ok;
}

}  // namespace

bool SaveScreenshot(const Image& shot, const std::string& path, std::string& error) {
    error.clear();
    std::vector<std::uint8_t> png;
    if (!shot.EncodePng(png)) {
        error = "the picture could not be encoded";
        return false;
    }
    struct stat info {};
    // stat follows links, so a link to a device is written directly too. If stat fails,
    // WriteReplacing tries the path and reports why it cannot be written.
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            error = "it is a folder";
            return false;
        }
        if (!S_ISREG(info.st_mode)) return WriteDevice(path, png, error);
    }
    return WriteReplacing(path, png, error);
}

}  // namespace sf::app
