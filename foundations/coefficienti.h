#pragma once
// Coefficient storage of a polynomial. Diagrams rarely pass degree 6, so up to eight
// coefficients live inside the object and copying one allocates nothing; longer arrays
// (a file may hold any count) go to the heap.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>

namespace borvak {

class Coefficienti {
public:
  static constexpr std::size_t kInline = 8;

  Coefficienti() = default;
  Coefficienti(std::initializer_list<double> values) {
    resize(values.size());
    std::copy(values.begin(), values.end(), data());
  }
  Coefficienti(const Coefficienti &other) { *this = other; }
  Coefficienti &operator=(const Coefficienti &other) {
    if (this != &other) {
      resize(0);
      resize(other.size_);
      std::copy(other.data(), other.data() + other.size_, data());
    }
    return *this;
  }
  Coefficienti(Coefficienti &&other) noexcept { *this = std::move(other); }
  Coefficienti &operator=(Coefficienti &&other) noexcept {
    if (this != &other) {
      size_ = other.size_;
      heap_ = std::move(other.heap_);
      capacity_ = other.capacity_;
      std::copy(other.inline_, other.inline_ + kInline, inline_);
      other.size_ = 0;
      other.capacity_ = kInline;
    }
    return *this;
  }

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  double *data() noexcept { return heap_ ? heap_.get() : inline_; }
  const double *data() const noexcept { return heap_ ? heap_.get() : inline_; }
  double &operator[](std::size_t i) noexcept { return data()[i]; }
  double operator[](std::size_t i) const noexcept { return data()[i]; }
  double *begin() noexcept { return data(); }
  double *end() noexcept { return data() + size_; }
  const double *begin() const noexcept { return data(); }
  const double *end() const noexcept { return data() + size_; }

  /// Sets the count; new coefficients are 0, extra ones are dropped.
  void resize(std::size_t n) {
    if (n > capacity_) {
      auto grown = std::make_unique<double[]>(n);
      std::copy(data(), data() + size_, grown.get());
      heap_ = std::move(grown);
      capacity_ = n;
    }
    if (n > size_) {
      std::fill(data() + size_, data() + n, 0.0);
    }
    size_ = n;
  }

  friend bool operator==(const Coefficienti &a, const Coefficienti &b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }

private:
  std::size_t size_ = 0;
  std::size_t capacity_ = kInline;
  double inline_[kInline] = {};
  std::unique_ptr<double[]> heap_;
};

} // namespace borvak
