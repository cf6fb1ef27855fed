#include "foundation/profile.h"

#include "foundation/atomic_file.h"
#include "foundation/file_errors.h"

#include <cctype>
#include <climits>
#include <filesystem>
#include <optional>
#include <vector>

namespace vardelin {

namespace {

std::string_view trimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The file as lines (without "\n"; a line keeps its own "\r" so that
// rewriting leaves it byte for byte as it was).
struct IniText {
    std::vector<std::string> lines;
    bool crlf = false; // the file's own line ending, used for lines we add

    explicit IniText(std::string_view bytes) {
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string_view::npos) end = bytes.size();
            lines.emplace_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        crlf = !lines.empty() && !lines.front().empty() && lines.front().back() == '\r';
    }

    std::string join() const {
        std::string out;
        for (const auto& line : lines) (out += line) += '\n';
        return out;
    }

    std::string newLine(std::string text) const { return crlf ? text + '\r' : text; }

    // "[name]" lines give the section name; the text up to "]" counts.
    static std::optional<std::string_view> sectionName(std::string_view line) {
        line = trimBlanks(line);
        if (line.empty() || line.front() != '[') return std::nullopt;
        line.remove_prefix(1);
        return trimBlanks(line.substr(0, line.find(']')));
    }

    // "key = value" lines; comments (";") and lines without "=" are no keys.
    static bool keyValue(std::string_view line, std::string_view& key, std::string_view& value) {
        line = trimBlanks(line);
        if (line.empty() || line.front() == ';') return false;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) return false;
        key = trimBlanks(line.substr(0, eq));
        value = trimBlanks(line.substr(eq + 1));
        return true;
    }

    // The first section of that name (later ones of the same name are not
    // looked at): the index of its header line, or npos.
    std::size_t findSection(std::string_view section) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto name = sectionName(lines[i]);
            if (name && sameName(*name, section)) return i;
        }
        return std::string::npos;
    }

    // The line of the key inside the section starting at header, or npos;
    // end receives the first line after the section.
    std::size_t findKey(std::size_t header, std::string_view key, std::size_t* end = nullptr,
                        std::string_view* value = nullptr) const {
        std::size_t i = header + 1;
        std::size_t found = std::string::npos;
        for (; i < lines.size() && !sectionName(lines[i]); ++i) {
            std::string_view k, v;
            if (found == std::string::npos && keyValue(lines[i], k, v) && sameName(k, key)) {
                found = i;
                if (value) *value = v;
                if (!end) break;
            }
        }
        if (end) *end = i;
        return found;
    }
};

std::optional<std::string> lookUp(const std::string& path, std::string_view section,
                                  std::string_view key) {
    std::string bytes;
    if (readWholeFile(path, bytes) != 0) return std::nullopt;
    const IniText ini(bytes);
    const std::size_t header = ini.findSection(section);
    if (header == std::string::npos) return std::nullopt;
    std::string_view value;
    if (ini.findKey(header, key, nullptr, &value) == std::string::npos) return std::nullopt;
    return std::string(value);
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::string Profile::getString(std::string_view section, std::string_view key,
                               std::string_view defaultValue, std::size_t maxChars) const {
    std::string value = lookUp(path_, section, key).value_or(std::string(defaultValue));
    if (value.size() > maxChars) value.resize(maxChars);
    return value;
}

int Profile::getInt(std::string_view section, std::string_view key, int defaultValue) const {
    const auto value = lookUp(path_, section, key);
    if (!value) return defaultValue;
    std::string_view s = *value;
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return defaultValue;
    long long n = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        n = n * 10 + (c - '0');
        if (n > static_cast<long long>(INT_MAX) + 1) break; // far enough to clamp
    }
    if (negative) n = -n;
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

bool Profile::hasKey(std::string_view section, std::string_view key) const {
    return lookUp(path_, section, key).has_value();
}

int Profile::setString(std::string_view section, std::string_view key, std::string_view value) {
    // A line break, a "=" in the key or a "]" in the section would write
    // lines that read back as something else.
    const std::string_view sectionName = trimBlanks(section), keyName = trimBlanks(key);
    if (sectionName.empty() || keyName.empty() || hasLineBreak(section) || hasLineBreak(key) ||
        hasLineBreak(value) || keyName.find('=') != std::string_view::npos ||
        sectionName.find(']') != std::string_view::npos)
        return errors::illegalCall;

    std::string bytes;
    if (const int error = readWholeFile(path_, bytes); error != 0) {
        // Only a file that is not there yet may be started afresh; one that
        // cannot be read must not be overwritten.
        if (error != errors::fileNotFound && error != errors::pathNotFound) return error;
        bytes.clear();
        const auto slash = path_.rfind('/');
        if (slash != std::string::npos && slash > 0) {
            std::error_code ec;
            std::filesystem::create_directories(path_.substr(0, slash), ec);
            if (ec) return fileErrorFromErrno(ec.value(), true);
        }
    }

    IniText ini(bytes);
    const std::string entry = std::string(keyName) + "=" + std::string(value);
    const std::size_t header = ini.findSection(sectionName);
    if (header == std::string::npos) {
        if (!ini.lines.empty() && !trimBlanks(ini.lines.back()).empty())
            ini.lines.push_back(ini.newLine(""));
        ini.lines.push_back(ini.newLine("[" + std::string(sectionName) + "]"));
        ini.lines.push_back(ini.newLine(entry));
    } else {
        std::size_t end = 0;
        const std::size_t line = ini.findKey(header, keyName, &end);
        if (line != std::string::npos) {
            std::string_view oldKey, oldValue;
            IniText::keyValue(ini.lines[line], oldKey, oldValue);
            const bool hadCr = !ini.lines[line].empty() && ini.lines[line].back() == '\r';
            ini.lines[line] = std::string(oldKey) + "=" + std::string(value) + (hadCr ? "\r" : "");
        } else {
            // After the section's last non-blank line, before any blank lines
            // that separate it from the next section.
            std::size_t at = end;
            while (at > header + 1 && trimBlanks(ini.lines[at - 1]).empty()) --at;
            ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(at),
                             ini.newLine(entry));
        }
    }
    return writeFileAtomically(path_, ini.join());
}

int Profile::setInt(std::string_view section, std::string_view key, int value) {
    return setString(section, key, std::to_string(value));
}

} // namespace vardelin
