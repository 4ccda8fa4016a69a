#pragma once
// Text is UTF-8 in memory and Windows-1252 on disk. This is the only place where the two meet.

#include <cstddef>
#include <string>
#include <string_view>

namespace borvak {

/// Decodes Windows-1252 bytes to UTF-8. Every byte maps to one character; the five bytes that
/// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
/// same value, so that every byte string survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

/// Encodes UTF-8 text as Windows-1252. A character that Windows-1252 cannot hold, and every
/// byte of a malformed UTF-8 sequence, becomes "?".
std::string Utf8ToCp1252(std::string_view text);

/// Number of characters (code points) of UTF-8 text; a malformed byte counts as one.
std::size_t Utf8Length(std::string_view text);

/// The first n characters of UTF-8 text (the whole text when it is shorter).
std::string Utf8Left(std::string_view text, std::size_t n);

/// The last n characters of UTF-8 text (the whole text when it is shorter).
std::string Utf8Right(std::string_view text, std::size_t n);

/// Calls f(codePoint, byteOffset, byteLength) for each character of UTF-8 text. A malformed
/// byte is reported as one character with code point 0xFFFD.
template <class F> void ForEachCodePoint(std::string_view text, F &&f);

/// Decodes one character at text[pos]; returns its code point and sets len to its byte length.
char32_t DecodeUtf8At(std::string_view text, std::size_t pos, std::size_t &len);

/// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string &out, char32_t cp);

template <class F> void ForEachCodePoint(std::string_view text, F &&f) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t len = 1;
    const char32_t cp = DecodeUtf8At(text, pos, len);
    f(cp, pos, len);
    pos += len;
  }
}

} // namespace borvak
