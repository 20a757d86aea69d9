#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace emberhold::test {

/// A fresh directory under the system temp folder, removed with its contents on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    /// Path of `name` inside the directory.
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    /// The whole content of `name` inside the directory; empty when it cannot be read.
    std::string Read(const std::string& name) const;
    /// Replaces `name` inside the directory with `text`.
    void Write(const std::string& name, const std::string& text) const;
    /// Names of the files in the directory that start with `prefix`, sorted.
    std::vector<std::string> Named(const std::string& prefix) const;

private:
    std::filesystem::path path_;
};

}  // namespace emberhold::test
