// Windows-style profile (INI) files: one key of one section read or written at a time.
//
// Sections and keys match without regard to ASCII case. Integers are decimal, or hexadecimal
// after "0x" or "$", with an optional sign. Writing a key rewrites the file crash-safely and keeps
// every other line byte for byte. Files are read in pieces, never held whole, so a key is found
// and written in a file of any size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The value of a key (trimmed of blanks, and of one pair of enclosing quotes), or `def` when the
// file, the section or the key is missing.
std::string profileReadString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view def);

// The value of a key as an integer, or `def` when the file, section or key is missing or the
// value is not a whole number that fits 32 bits (hexadecimal may use all 32 bits).
std::int32_t profileReadInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                            std::int32_t def);

// The value of a key (as above) in the text of a profile, nullopt when the section or key is
// missing. The file functions read and write through these two.
std::optional<std::string> profileFindValue(std::string_view text, std::string_view section, std::string_view key);
// The text of a profile with one key written as profileWriteString describes.
std::string profileWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

// Parses a profile integer as above; nullopt when it is not one.
std::optional<std::int32_t> parseProfileInt(std::string_view text);

// Writes one key, creating the file, section or key as needed. False (with `error` set) when the
// file could not be written, or could not be read whole (rewriting it would lose the rest); the
// old file is then unchanged.
bool profileWriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value, std::string* error = nullptr);
bool profileWriteInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     std::int64_t value, std::string* error = nullptr);

}  // namespace platform
