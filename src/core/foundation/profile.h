#pragma once
// The private profile file (an INI file): sections and keys match without
// regard to case; a missing file, section or key gives the default; writing a
// key keeps every other line and rewrites the file atomically.
#include <string>
#include <string_view>

namespace vardelin {

class Profile {
public:
    explicit Profile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    // At most maxChars characters of the value (the reader's buffer size).
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::size_t maxChars = 255) const;
    // Leading digits (with an optional sign) of the value; the default when
    // the key is missing or does not start with a number.
    int getInt(std::string_view section, std::string_view key, int defaultValue) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    // Returns 0 or the file-error number.
    int setString(std::string_view section, std::string_view key, std::string_view value);
    int setInt(std::string_view section, std::string_view key, int value);

private:
    std::string path_;
};

} // namespace vardelin
