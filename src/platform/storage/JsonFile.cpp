/*
 * Moves text between memory and files with POSIX calls and checks it as JSON or UTF-8. Reading and
 * parsing are separate steps: ReadText fills a string, and Parse turns such a string into a
 * document. WriteAtomic chains WriteAndSync, rename and SyncFolder in that order, since each step
 * relies on the one before. The UTF-8 methods share SequenceLength, which judges one character at
 * a time.
 */
#include "platform/storage/JsonFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace platform {
namespace {

using Json = nlohmann::json;

// The DOM parser drops the reason for a failure; a second pass with this handler recovers it.
class ErrorCatcher : public Json::json_sax_t {
public:
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(Json::number_integer_t) override { return true; }
    bool number_unsigned(Json::number_unsigned_t) override { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) override { return true; }
    bool string(Json::string_t&) override { return true; }
    bool binary(Json::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(Json::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const Json::exception& e) override {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
        const std::string_view what = e.what();
        const auto tagEnd = what.find("] ");
        message = std::string(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
        return false;
    }
};

// Reads errno, so call it straight after the failed call, before cleanup such as unlink can change
// it.
std::string ErrnoText(std::string_view action, const std::filesystem::path& path) {
    return fmt::format("{} {}: {}", action, path.string(),
                       std::error_code(errno, std::generic_category()).message());
}

// Owns a file descriptor; Close reports the error a plain destructor would swallow.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd; }
    bool Close() {
        const int result = ::close(fd);
        // Forget the number even when close failed: the destructor would otherwise close it a
        // second time, and by then it may belong to another file.
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

// write may take less than it is given: of 10 bytes it may accept 4, and the next round sends the
// other 6. A signal before anything was written gives EINTR and is retried.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteAndSync(const std::filesystem::path& path, std::string_view text, std::string& error) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        error = ErrnoText("cannot create", path);
        return false;
    }
    if (!WriteAll(file.Get(), text)) {
        error = ErrnoText("cannot write", path);
        return false;
    }
    // The data must reach the disk before WriteAtomic renames the file, or a crash could leave the
    // new name on incomplete contents.
    if (::fsync(file.Get()) != 0) {
        error = ErrnoText("cannot sync", path);
        return false;
    }
    if (!file.Close()) {
        error = ErrnoText("cannot close", path);
        return false;
    }
    return true;
}

// A rename is durable only once the folder holding it is synced.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) {
        error = ErrnoText("cannot sync the folder", folder);
        return false;
    }
    return true;
}

// Length of the well-formed UTF-8 sequence starting at `i`, 0 when the bytes there break UTF-8.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) -> unsigned {
        // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the
        // end of the text fails the checks below.
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low = 0x80;  // narrower second-byte ranges rule out overlong forms and surrogates
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    // With these ranges E0 80 80 fails as overlong, ED A0 80 as the surrogate U+D800 and F4 90 80
    // 80 as beyond U+10FFFF.
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::optional<nlohmann::json> JsonFile::Parse(std::string_view text, std::string& error) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_discarded()) return json;
    ErrorCatcher catcher;
    Json::sax_parse(text.begin(), text.end(), &catcher);
    error = catcher.message.empty() ? "not valid JSON" : catcher.message;
    return std::nullopt;
}

// Use text only after Ok. Missing leaves error as it was, so a caller must tell that case by the
// status.
JsonFile::ReadStatus JsonFile::ReadText(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string& text, std::string& error) {
    text.clear();
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        const bool denied = errno == EACCES || errno == EPERM;
        error = ErrnoText("cannot open", path);
        return denied ? ReadStatus::Denied : ReadStatus::Failed;
    }
    struct stat info {};
    // Opening a folder for reading succeeds on Linux, so it is caught here to give a clear
    // message. If fstat itself fails, the read below decides.
    if (::fstat(file.Get(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = fmt::format("{} is a folder, not a file", path.string());
        return ReadStatus::Failed;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = ErrnoText("cannot read", path);
            return ReadStatus::Failed;
        }
        if (got == 0) return ReadStatus::Ok;
        // Checked before appending, so text never grows past maxBytes; a file of exactly maxBytes
        // is accepted. Counting the bytes that arrive also covers a file that grows while it is
        // read.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = fmt::format("{} is larger than {} bytes", path.string(), maxBytes);
            text.clear();
            return ReadStatus::Failed;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

bool JsonFile::WriteAtomic(const std::filesystem::path& path, std::string_view text,
                           std::string& error) {
    // In the same folder as the target, because rename cannot cross file systems. A leftover from
    // an interrupted run is truncated when opened.
    const std::filesystem::path temp = path.string() + ".tmp";
    if (!WriteAndSync(temp, text, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = ErrnoText("cannot rename a temporary file over", path);
        ::unlink(temp.c_str());
        return false;
    }
    // A bare file name has no parent path; its folder is the current one.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    return SyncFolder(folder, error);
}

bool JsonFile::IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string JsonFile::ToValidUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            result += "\xEF\xBF\xBD";
            // Skipping a single byte lets decoding pick up again at the next: 61 E2 82 62 becomes
            // "a", two U+FFFD and "b", as E2 and 82 each fail in turn.
            ++i;
        } else {
            result.append(text.substr(i, length));
            i += length;
        }
    }
    return result;
}

// By default dump throws on broken UTF-8; the replace handler writes U+FFFD instead. Valid
// non-ASCII text stays as it is.
std::string JsonFile::Quoted(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
