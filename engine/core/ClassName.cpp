#include "engine/core/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace sf {

std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string full = (status == 0 && demangled) ? demangled.get() : type.name();

    // Cut after the last "::" that is not inside template arguments or a function's
    // parameter list, so local classes ("Test()::Local") and templates stay readable.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

}  // namespace sf
