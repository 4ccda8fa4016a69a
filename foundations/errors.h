#pragma once
// Failures of the foundations: reading or writing a file, converting a stored value, and the
// one arithmetic failure of the angle helpers. Every message is Italian, ready to be shown.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace borvak {

/// A file could not be opened, read or written. Carries the file concerned.
class IoError : public std::runtime_error {
public:
  IoError(const std::filesystem::path &file, const std::string &message)
      : std::runtime_error(message), file_(file) {}
  const std::filesystem::path &File() const noexcept { return file_; }

private:
  std::filesystem::path file_;
};

/// A stored value could not be converted (a malformed integer, a bad coefficient count).
/// Carries the file and the key of the offending line.
class ConversionError : public std::runtime_error {
public:
  ConversionError(const std::filesystem::path &file, const std::string &key,
                  const std::string &message)
      : std::runtime_error(message), file_(file), key_(key) {}
  const std::filesystem::path &File() const noexcept { return file_; }
  const std::string &Key() const noexcept { return key_; }

private:
  std::filesystem::path file_;
  std::string key_;
};

/// An arithmetic operation without a result, such as the tangent of a right angle.
class MathError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace borvak
