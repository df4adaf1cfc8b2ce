// Profile file reading and writing. A profile is read in pieces, one line at a time, keeping only
// what a line's meaning needs (a section or key name up to the length of the one looked for, the
// value of the key found): a file of any size is searched, and rewritten, without being held.
#include "profile_file.h"

#include "save_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kPieceSize = 64u << 10;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether a run of characters, trimmed of blanks at both ends, is `want` (ASCII case ignored).
// Holds no more than `want` itself: inner blanks wait, counted, until the next other character
// shows they belong to the name.
class NameMatcher {
 public:
  explicit NameMatcher(std::string_view want = {}) : want_(want) {}
  void reset(std::string_view want) { *this = NameMatcher(want); }
  void add(char c) {
    if (wrong_) return;
    if (isBlank(c)) {
      if (!started_ || tooManyBlanks_) return;
      pending_.push_back(c);
      // More waiting blanks than the rest of the name can hold: only trailing ones may follow.
      if (pending_.size() > want_.size() - matched_) tooManyBlanks_ = true;
      return;
    }
    started_ = true;
    if (tooManyBlanks_) {
      wrong_ = true;
      return;
    }
    for (char b : pending_) take(b);
    pending_.clear();
    take(c);
  }
  bool matches() const { return !wrong_ && matched_ == want_.size(); }

 private:
  void take(char c) {
    if (wrong_ || matched_ >= want_.size() || lower(want_[matched_]) != lower(c)) {
      wrong_ = true;
      return;
    }
    ++matched_;
  }

  std::string_view want_;
  std::size_t matched_ = 0;
  std::string pending_;
  bool started_ = false, tooManyBlanks_ = false, wrong_ = false;
};

// A run of characters trimmed of blanks at both ends; blanks inside are kept as runs until the
// next other character, so trailing blanks, however many, cost nothing.
class TrimmedText {
 public:
  void add(char c) {
    if (isBlank(c)) {
      if (text_.empty()) return;
      if (!blanks_.empty() && blanks_.back().first == c)
        ++blanks_.back().second;
      else
        blanks_.emplace_back(c, 1);
      return;
    }
    for (const auto& [b, n] : blanks_) text_.append(n, b);
    blanks_.clear();
    text_.push_back(c);
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
  std::vector<std::pair<char, std::size_t>> blanks_;
};

// What one line is, as far as a lookup of one section and key needs to know.
struct Line {
  enum Kind { kOther, kSection, kKey } kind = kOther;
  bool blank = true;         // nothing but blanks
  bool nameMatches = false;  // the section, or the key, looked for
  bool endsWithCr = false;   // its last character before the '\n' is '\r'
  bool hasNewline = false;   // ends with '\n' (only the last line of a file may not)
  std::uint64_t start = 0;   // byte offsets of its first character and of its '\n' (or the end)
  std::uint64_t end = 0;
  std::string value;  // of a key that matches, while values are asked for
};

// Splits bytes fed in pieces into lines ('\n' ends one; a '\r' before it belongs to the line)
// and tells each line to `onLine`, which returns false to stop. The value of a matching key is
// kept only while *keepValues is set (the handler knows which section the line lies in).
template <typename OnLine>
class LineScanner {
 public:
  LineScanner(std::string_view section, std::string_view key, const bool* keepValues, OnLine onLine)
      : section_(section), key_(key), keepValues_(keepValues), onLine_(std::move(onLine)) {
    startLine();
  }

  // False once the handler asked to stop.
  bool feed(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n && !stopped_; ++i) add(p[i]);
    return !stopped_;
  }
  // The last line, if the bytes did not end with '\n'.
  void finish() {
    if (!stopped_ && offset_ > line_.start) endLine(false);
  }
  bool stopped() const { return stopped_; }
  std::uint64_t size() const { return offset_; }

 private:
  enum class Part { kLead, kSectionName, kKeyName, kValue, kRest };

  void startLine() {
    line_ = Line{};
    line_.start = offset_;
    part_ = Part::kLead;
    last_ = '\0';
    name_.reset({});
  }

  void add(char c) {
    if (c == '\n') {
      ++offset_;
      endLine(true);
      return;
    }
    ++offset_;
    last_ = c;
    if (!isBlank(c)) line_.blank = false;
    switch (part_) {
      case Part::kLead:
        if (isBlank(c)) return;
        if (c == '[') {
          name_.reset(section_);
          part_ = Part::kSectionName;
        } else if (c == ';') {
          part_ = Part::kRest;
        } else {
          name_.reset(key_);
          part_ = Part::kKeyName;
          keyNamePart(c);  // it may already be the '=' of an empty name
        }
        return;
      case Part::kSectionName:
        if (c == ']') {
          line_.kind = Line::kSection;
          line_.nameMatches = name_.matches();
          part_ = Part::kRest;
        } else {
          name_.add(c);
        }
        return;
      case Part::kKeyName: keyNamePart(c); return;
      case Part::kValue: value_.add(c); return;
      case Part::kRest: return;
    }
  }

  void keyNamePart(char c) {
    if (c != '=') {
      name_.add(c);
      return;
    }
    line_.kind = Line::kKey;
    line_.nameMatches = name_.matches();
    part_ = line_.nameMatches && keepValues_ && *keepValues_ ? Part::kValue : Part::kRest;
  }

  void endLine(bool newline) {
    line_.hasNewline = newline;
    line_.endsWithCr = last_ == '\r';
    line_.end = newline ? offset_ - 1 : offset_;
    if (part_ == Part::kValue) {
      std::string v = value_.take();
      if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        v = v.substr(1, v.size() - 2);
      line_.value = std::move(v);
    }
    value_ = TrimmedText{};
    if (!onLine_(line_)) stopped_ = true;
    startLine();
  }

  std::string_view section_, key_;
  const bool* keepValues_;
  OnLine onLine_;
  Line line_;
  Part part_ = Part::kLead;
  NameMatcher name_;
  TrimmedText value_;
  char last_ = '\0';
  std::uint64_t offset_ = 0;
  bool stopped_ = false;
};

// Bytes of a profile, read from the start in pieces.
class Source {
 public:
  virtual ~Source() = default;
  // The next piece; empty at the end or after a failure. Valid until the next call.
  virtual std::string_view next() = 0;
  // Back to the first byte; false when that failed.
  virtual bool rewind() = 0;
  bool failed() const { return failed_; }

 protected:
  bool failed_ = false;
};

// A text in memory is one piece.
class TextSource : public Source {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  std::string_view next() override { return std::exchange(rest_, {}); }
  bool rewind() override {
    rest_ = text_;
    return true;
  }

 private:
  std::string_view text_, rest_ = text_;
};

class FileSource : public Source {
 public:
  // A regular file only: anything else (a folder, a pipe) counts as unreadable.
  explicit FileSource(const std::filesystem::path& file) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
      missing_ = errno == ENOENT;
      failed_ = true;
      return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) failed_ = true;
  }
  ~FileSource() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // Nothing there at all (a dangling link counts as nothing).
  bool missing() const { return missing_; }

  std::string_view next() override {
    if (failed_) return {};
    piece_.resize(kPieceSize);
    for (;;) {
      const ssize_t got = ::read(fd_, piece_.data(), piece_.size());
      if (got >= 0) return std::string_view(piece_.data(), static_cast<std::size_t>(got));
      if (errno == EINTR) continue;
      failed_ = true;
      return {};
    }
  }
  bool rewind() override {
    if (failed_ || ::lseek(fd_, 0, SEEK_SET) != 0) failed_ = true;
    return !failed_;
  }

 private:
  int fd_ = -1;
  bool missing_ = false;
  std::vector<char> piece_;
};

// Feeds the whole source (or until the scanner stops) through a scanner.
template <typename Scanner>
void scan(Source& source, Scanner& scanner) {
  for (std::string_view piece = source.next(); !piece.empty(); piece = source.next())
    if (!scanner.feed(piece.data(), piece.size())) return;
  scanner.finish();
}

std::optional<std::string> findValue(Source& source, std::string_view section, std::string_view key) {
  std::optional<std::string> found;
  bool inSection = false;
  LineScanner scanner(section, key, &inSection, [&](Line& line) {
    if (line.kind == Line::kSection) {
      inSection = line.nameMatches;
    } else if (inSection && line.kind == Line::kKey && line.nameMatches) {
      found = std::move(line.value);
      return false;
    }
    return true;
  });
  scan(source, scanner);
  if (source.failed()) return std::nullopt;
  return found;
}

// Where and how one key is written, found by a first pass over the old text.
struct WritePlan {
  enum Kind { kReplaceLine, kAppendToSection, kNewSection } kind = kNewSection;
  std::uint64_t at = 0;            // replace: the key line's start; append: where the entry goes
  std::uint64_t resumeAt = 0;      // replace: the first byte after the key line's '\n' (or the end)
  bool keyHadNewline = false;      // replace: the key line ended with '\n'
  bool keyEndsWithCr = false;      // replace: ... with "\r\n"
  bool needsNewlineFirst = false;  // the old text's last line has no '\n' and the entry follows it
  std::string eol = "\n";          // new lines follow the file's own line ending
  std::uint64_t size = 0;
};

WritePlan planWrite(Source& source, std::string_view section, std::string_view key) {
  WritePlan plan;
  bool inSection = false, sectionSeen = false, keyFound = false;
  bool crlf = false, endsWithNewline = false;
  Line lastContent;  // the last non-blank line of the first matching section
  LineScanner scanner(section, key, nullptr, [&](Line& line) {
    // The whole text is read: its line ending and its last byte matter too.
    crlf = crlf || (line.hasNewline && line.endsWithCr);
    endsWithNewline = line.hasNewline;
    if (keyFound) return true;
    if (line.kind == Line::kSection) {
      inSection = line.nameMatches && !sectionSeen;
      if (inSection) {
        sectionSeen = true;
        lastContent = line;
      }
      return true;
    }
    if (!inSection) return true;
    if (!line.blank) lastContent = line;
    if (line.kind == Line::kKey && line.nameMatches) {
      keyFound = true;
      plan.kind = WritePlan::kReplaceLine;
      plan.at = line.start;
      plan.resumeAt = line.hasNewline ? line.end + 1 : line.end;
      plan.keyHadNewline = line.hasNewline;
      plan.keyEndsWithCr = line.endsWithCr;
    }
    return true;
  });
  scan(source, scanner);
  plan.size = scanner.size();
  if (crlf) plan.eol = "\r\n";
  if (!keyFound && sectionSeen) {
    plan.kind = WritePlan::kAppendToSection;
    plan.at = lastContent.hasNewline ? lastContent.end + 1 : lastContent.end;
    plan.needsNewlineFirst = !lastContent.hasNewline;
  } else if (!keyFound) {
    plan.kind = WritePlan::kNewSection;
    plan.at = plan.size;
    plan.needsNewlineFirst = plan.size > 0 && !endsWithNewline;
  }
  return plan;
}

// Where the rewritten text goes, in pieces.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void write(const char* p, std::size_t n) = 0;
  void write(std::string_view s) { write(s.data(), s.size()); }
};

class StringSink : public Sink {
 public:
  void write(const char* p, std::size_t n) override { out.append(p, n); }
  using Sink::write;
  std::string out;
};

class FileSink : public Sink {
 public:
  explicit FileSink(SafeFileWriter& out) : out_(out) { buffer_.reserve(kPieceSize); }
  void write(const char* p, std::size_t n) override {
    if (buffer_.size() + n > kPieceSize) flush();
    if (n > kPieceSize)
      out_.write(p, n);
    else
      buffer_.append(p, n);
  }
  using Sink::write;
  void flush() {
    if (!buffer_.empty()) out_.write(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  SafeFileWriter& out_;
  std::string buffer_;
};

// The second pass: the old text, read again, with the key written as planned. False when the
// source failed or no longer has the size the plan was made for.
bool writeWithValue(Source& source, const WritePlan& plan, std::string_view section, std::string_view key,
                    std::string_view value, Sink& sink) {
  // Built by appending: GCC 12 warns falsely about overlapping copies in the `+` chain.
  std::string entry(key);
  entry.push_back('=');
  entry.append(value);
  std::string insert;
  std::uint64_t skipTo = plan.at;  // bytes in [at, skipTo) are left out
  switch (plan.kind) {
    case WritePlan::kReplaceLine:
      insert = entry;
      if (plan.keyHadNewline) insert.append(plan.keyEndsWithCr ? "\r\n" : "\n");
      skipTo = plan.resumeAt;
      break;
    case WritePlan::kAppendToSection:
      if (plan.needsNewlineFirst) insert = plan.eol;
      insert.append(entry).append(plan.eol);
      break;
    case WritePlan::kNewSection:
      if (plan.needsNewlineFirst) insert = plan.eol;
      insert.push_back('[');
      insert.append(section).push_back(']');
      insert.append(plan.eol).append(entry).append(plan.eol);
      break;
  }
  if (!source.rewind()) return false;
  std::uint64_t offset = 0;
  bool inserted = false;
  auto insertOnce = [&] {
    if (!inserted) sink.write(insert);
    inserted = true;
  };
  for (std::string_view piece = source.next(); !piece.empty(); piece = source.next()) {
    const std::uint64_t from = offset, to = offset + piece.size();
    offset = to;
    // The piece's bytes before `at`, then the insertion, then its bytes from `skipTo` on.
    if (from < plan.at) sink.write(piece.data(), static_cast<std::size_t>(std::min(to, plan.at) - from));
    if (to >= plan.at && plan.at < to) insertOnce();
    if (to > skipTo) {
      const std::uint64_t keep = std::max(from, skipTo);
      sink.write(piece.data() + (keep - from), static_cast<std::size_t>(to - keep));
    }
  }
  if (source.failed() || offset != plan.size) return false;
  insertOnce();  // at the very end
  return true;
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
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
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

std::optional<std::string> profileFindValue(std::string_view text, std::string_view section, std::string_view key) {
  TextSource source(text);
  return findValue(source, section, key);
}

std::string profileReadString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view def) {
  FileSource source(file);
  return findValue(source, section, key).value_or(std::string(def));
}

std::int32_t profileReadInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                            std::int32_t def) {
  FileSource source(file);
  // A missing key and a value that is not a number both give the default.
  auto v = findValue(source, section, key);
  if (!v) return def;
  return parseProfileInt(*v).value_or(def);
}

std::string profileWithValue(std::string_view old, std::string_view section, std::string_view key,
                             std::string_view value) {
  TextSource source(old);
  const WritePlan plan = planWrite(source, section, key);
  StringSink sink;
  sink.out.reserve(old.size() + key.size() + value.size() + section.size() + 8);
  writeWithValue(source, plan, section, key, value, sink);
  return std::move(sink.out);
}

bool profileWriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value, std::string* error) {
  FileSource source(file);
  std::error_code ec;
  const bool fresh = source.missing() && !std::filesystem::exists(file, ec);
  if (source.failed() && !fresh) {
    // Present but unreadable: rewriting it would lose what it holds.
    if (error) *error = "cannot read " + file.string();
    return false;
  }
  TextSource nothing({});
  Source& old = fresh ? static_cast<Source&>(nothing) : source;
  const WritePlan plan = planWrite(old, section, key);
  if (old.failed()) {
    if (error) *error = "cannot read " + file.string();
    return false;
  }
  SafeFileWriter out(file);
  FileSink sink(out);
  if (!writeWithValue(old, plan, section, key, value, sink)) {
    // Not read whole the second time (or changed meanwhile): the old file stays as it is.
    if (error) *error = "cannot read " + file.string() + " whole";
    return false;
  }
  sink.flush();
  return out.commit(error);
}

bool profileWriteInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     std::int64_t value, std::string* error) {
  return profileWriteString(file, section, key, std::to_string(value), error);
}

}  // namespace platform
