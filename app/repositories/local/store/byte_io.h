// Little-endian reading and writing of the store's binary forms. The reader checks that every
// byte it needs lies inside its range and raises StoreError otherwise, so damaged input can
// never make it read out of bounds.
#pragma once

#include <QByteArray>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/repositories/local/store/store_error.h"

class ByteReader {
  public:
    ByteReader(const char* data, size_t size) : data_(data), size_(size) {}

    size_t position() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ == size_; }

    uint8_t u8() {
        need(1);
        return static_cast<uint8_t>(data_[pos_++]);
    }
    uint32_t u32() {
        need(4);
        uint32_t value;
        std::memcpy(&value, data_ + pos_, 4);
        pos_ += 4;
        return value;  // the store is little-endian, as are the machines we build for
    }
    double f64() {
        need(8);
        double value;
        std::memcpy(&value, data_ + pos_, 8);
        pos_ += 8;
        return value;
    }
    std::string_view bytes(size_t count) {
        need(count);
        std::string_view view(data_ + pos_, count);
        pos_ += count;
        return view;
    }
    void skip(size_t count) {
        need(count);
        pos_ += count;
    }

  private:
    void need(size_t count) const {
        if (count > size_ - pos_)
            throw StoreError("needs " + std::to_string(count) + " bytes at offset " +
                             std::to_string(pos_) + " but only " + std::to_string(size_ - pos_) +
                             " remain");
    }

    const char* data_;
    size_t size_;
    size_t pos_ = 0;
};

static_assert(std::endian::native == std::endian::little, "the store format is little-endian");

class ByteWriter {
  public:
    explicit ByteWriter(std::string& out) : out_(out) {}

    void u8(uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void u32(uint32_t value) { out_.append(reinterpret_cast<const char*>(&value), 4); }
    void f64(double value) { out_.append(reinterpret_cast<const char*>(&value), 8); }
    void bytes(std::string_view value) { out_.append(value); }
    // Room for up to `count` bytes written through the pointer; finish with `finish(end)`.
    char* reserve(size_t count) {
        const size_t start = out_.size();
        out_.resize(start + count);
        return out_.data() + start;
    }
    void finish(const char* end) { out_.resize(static_cast<size_t>(end - out_.data())); }
    // Overwrites 4 bytes at an earlier offset (the frame length, once it is known).
    void patchU32(size_t offset, uint32_t value) { std::memcpy(out_.data() + offset, &value, 4); }
    size_t size() const { return out_.size(); }

  private:
    std::string& out_;
};
