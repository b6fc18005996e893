#include "platform/services/DataFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace platform::DataFolder {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = ".";
    return root;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(size_t(n));
    }
    return true;
}
}  // namespace

void SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}
const std::filesystem::path& Root() {
    return RootPath();
}

bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

std::optional<std::filesystem::path> PathOf(std::string_view name) {
    if (!IsValidName(name)) {
        Log::Error(fmt::format("refused data file name \"{}\"", name));
        return std::nullopt;
    }
    return RootPath() / std::string(name);
}

bool Exists(std::string_view name) {
    auto p = PathOf(name);
    std::error_code ec;
    return p && std::filesystem::is_regular_file(*p, ec);
}

std::optional<std::string> Read(std::string_view name) {
    auto p = PathOf(name);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::string tempName = ".";
    tempName += path.filename().string();
    tempName += ".tmp";
    std::string temp = (dir / tempName).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(fmt::format("can't write {}: {}", path.string(), std::strerror(errno)));
        return false;
    }
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.string().c_str()) != 0) {
        Log::Error(fmt::format("can't write {}: {}", path.string(), std::strerror(errno)));
        ::unlink(temp.c_str());
        return false;
    }
    int dfd = ::open(dir.string().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool WriteAtomic(std::string_view name, std::string_view contents) {
    auto p = PathOf(name);
    return p && WriteFileAtomic(*p, contents);
}

bool Copy(std::string_view from, std::string_view to) {
    auto data = Read(from);
    return data && WriteAtomic(to, *data);
}

bool Delete(std::string_view name) {
    auto p = PathOf(name);
    std::error_code ec;
    if (!p || !std::filesystem::remove(*p, ec)) return false;
    // Flush the folder too, so that a deleted save can't come back after a power loss.
    int dfd = ::open(RootPath().string().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace platform::DataFolder
