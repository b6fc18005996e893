/*
 * Owns a directory under the system's temporary one for as long as the object lives; file names
 * passed in are relative to it.
 */
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// A fresh, empty folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id separates concurrent test processes, the counter separates folders within
        // one.
        path = std::filesystem::temp_directory_path() /
               ("sitter-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // With an error code, a failed removal doesn't throw out of the destructor, which would
        // end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy's destructor would delete the folder still in use by the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes a file (making its folders) byte for byte.
    void Write(const std::string& name, const std::string& contents) const {
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << contents;
    }
    std::optional<std::string> Read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        // A file that can't be opened gives nullopt, an empty one an empty string.
        if (!in) return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(path / name); }

    std::filesystem::path path;
};
