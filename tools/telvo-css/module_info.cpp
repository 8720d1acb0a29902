#include "module_info.h"

#include <string>
#include <vector>

#include "telvo/telvo17_css.h"
#include "text_codec.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#endif

namespace telvo::tool {
namespace {

// The module is the one holding GetFilterInfo, wherever the loader found it.
const void* exportedAddress() {
    return reinterpret_cast<const void*>(&GetFilterInfo);
}

#ifdef _WIN32

std::wstring modulePath() {
    HMODULE module = nullptr;
    if (GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(exportedAddress()), &module) == 0) {
        return {};
    }
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// "1.0.0.0" from the fixed part of the module's version resource, or a word saying why not.
std::string fileVersion(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<unsigned char> data(size);
    void* fixed = nullptr;
    UINT fixedSize = 0;
    if (size == 0 || GetFileVersionInfoW(path.c_str(), 0, size, data.data()) == 0 ||
        VerQueryValueW(data.data(), L"\\", &fixed, &fixedSize) == 0 ||
        fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        return "none (the module has no version resource)";
    }
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    return std::to_string(HIWORD(info->dwFileVersionMS)) + '.' +
           std::to_string(LOWORD(info->dwFileVersionMS)) + '.' +
           std::to_string(HIWORD(info->dwFileVersionLS)) + '.' +
           std::to_string(LOWORD(info->dwFileVersionLS));
}

std::string moduleLines() {
    const std::wstring path = modulePath();
    if (path.empty()) {
        return "module: unknown";
    }
    return "module: " + utf16ToUtf8(std::u16string(path.begin(), path.end())) +
           "\nmodule file version: " + fileVersion(path);
}

#else

std::string moduleLines() {
    Dl_info info{};
    if (dladdr(exportedAddress(), &info) == 0 || info.dli_fname == nullptr) {
        return "module: unknown";
    }
    // The loader names the module as it found it, often through the SONAME's link; the file
    // behind the links carries the full version.
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(info.dli_fname, error);
    return "module: " + (error ? std::string(info.dli_fname) : file.string());
}

#endif

}  // namespace

std::string versionText() {
    return "telvo-css " TELVO_VERSION "\n" + moduleLines();
}

}  // namespace telvo::tool
