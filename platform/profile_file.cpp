// Profile file reading and writing.
#include "profile_file.h"

#include "save_file.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kMaxProfileSize = 4u << 20;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Lines without their '\n'; a '\r' before it stays part of the line, so lines are written back
// exactly as they were.
std::vector<std::string_view> splitLines(std::string_view all) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t nl = all.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(all.substr(start));
      break;
    }
    lines.push_back(all.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

// "[name]" -> name; nullopt for other lines.
std::optional<std::string_view> sectionName(std::string_view line) {
  std::string_view t = trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  std::size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(t.substr(1, close - 1));
}

// "key=value" -> key; nullopt for comments and lines without '='.
std::optional<std::string_view> keyName(std::string_view line) {
  std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return trim(t.substr(0, eq));
}

std::string_view valueOf(std::string_view line) {
  std::string_view t = trim(line);
  std::string_view v = trim(t.substr(t.find('=') + 1));
  if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
    v = v.substr(1, v.size() - 2);
  return v;
}

std::optional<std::string> readText(const std::filesystem::path& file) {
  auto bytes = readFile(file, kMaxProfileSize);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::optional<std::int32_t> parseProfileInt(std::string_view text) {
  std::string_view t = trim(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  } else if (t.size() > 1 && t[0] == '$') {
    base = 16;
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : t) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  if (base == 16) {
    // Hexadecimal spells the 32 bits themselves: $FFFFFFFF is -1.
    auto bits = static_cast<std::uint32_t>(v);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  if (negative) {
    if (v > 0x80000000ull) return std::nullopt;
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(v));
  }
  if (v > 0x7FFFFFFFull) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::optional<std::string> profileFindValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
  bool inSection = false;
  // Line by line in place: a lookup allocates nothing but its answer.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (auto s = sectionName(line)) {
      inSection = sameName(*s, section);
      continue;
    }
    if (!inSection) continue;
    if (auto k = keyName(line); k && sameName(*k, key)) return std::string(valueOf(line));
  }
  return std::nullopt;
}

std::string profileReadString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view def) {
  auto text = readText(file);
  if (!text) return std::string(def);
  return profileFindValue(*text, section, key).value_or(std::string(def));
}

std::int32_t profileReadInt(const std::filesystem::path& file, std::string_view section,
                            std::string_view key, std::int32_t def) {
  auto text = readText(file);
  if (!text) return def;
  // A missing key and a value that is not a number both give the default.
  auto v = profileFindValue(*text, section, key);
  if (!v) return def;
  return parseProfileInt(*v).value_or(def);
}

bool profileWriteString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value, std::string* error) {
  std::string old;
  if (auto text = readText(file)) {
    old = std::move(*text);
  } else if (std::error_code ec; std::filesystem::exists(file, ec)) {
    // Present but unreadable (or absurdly large): rewriting it would lose what it holds.
    if (error) *error = "cannot read " + file.string();
    return false;
  }
  return saveFile(file, std::string_view(profileWithValue(old, section, key, value)), error);
}

std::string profileWithValue(std::string_view old, std::string_view section, std::string_view key,
                             std::string_view value) {
  // New lines follow the file's own line ending.
  const std::string eol = old.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  const std::string entry = std::string(key) + "=" + std::string(value);

  std::vector<std::string_view> lines = splitLines(old);
  bool inSection = false;
  std::ptrdiff_t sectionLine = -1;   // the section's header
  std::ptrdiff_t lastContent = -1;   // its last non-blank line
  std::ptrdiff_t keyLine = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto s = sectionName(lines[i])) {
      inSection = sameName(*s, section) && sectionLine < 0;
      if (inSection) sectionLine = lastContent = static_cast<std::ptrdiff_t>(i);
      continue;
    }
    if (!inSection) continue;
    if (!trim(lines[i]).empty()) lastContent = static_cast<std::ptrdiff_t>(i);
    if (auto k = keyName(lines[i]); k && sameName(*k, key)) {
      keyLine = static_cast<std::ptrdiff_t>(i);
      break;
    }
  }

  std::string out;
  out.reserve(old.size() + entry.size() + section.size() + 8);
  auto emit = [&](std::size_t from, std::size_t to) {  // original bytes of lines [from, to)
    for (std::size_t i = from; i < to; ++i) {
      out.append(lines[i]);
      if (i + 1 < lines.size() || (!old.empty() && old.back() == '\n')) out.push_back('\n');
    }
  };
  auto lineEnd = [&](std::size_t i) {
    // A replaced line keeps its own '\r' if it had one.
    return (!lines[i].empty() && lines[i].back() == '\r') ? std::string("\r\n") : std::string("\n");
  };

  if (keyLine >= 0) {
    emit(0, static_cast<std::size_t>(keyLine));
    out += entry;
    bool hadNewline = static_cast<std::size_t>(keyLine) + 1 < lines.size() || (!old.empty() && old.back() == '\n');
    if (hadNewline) out += lineEnd(static_cast<std::size_t>(keyLine));
    emit(static_cast<std::size_t>(keyLine) + 1, lines.size());
  } else if (sectionLine >= 0) {
    auto at = static_cast<std::size_t>(lastContent);
    emit(0, at + 1);
    if (at + 1 == lines.size() && !old.empty() && old.back() != '\n') out += eol;
    out.append(entry).append(eol);
    emit(at + 1, lines.size());
  } else {
    out = std::string(old);
    if (!out.empty() && out.back() != '\n') out += eol;
    out.push_back('[');
    out.append(section);
    out.push_back(']');
    out.append(eol).append(entry).append(eol);
  }
  return out;
}

bool profileWriteInt(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, std::int64_t value, std::string* error) {
  return profileWriteString(file, section, key, std::to_string(value), error);
}

}  // namespace platform
