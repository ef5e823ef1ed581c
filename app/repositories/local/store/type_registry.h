// The record kinds known to the store, each with its adapter: the stored form of a record body
// (one byte F, then F pairs of a field index and a typed value) read, checked and written.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/models/record.h"
#include "app/repositories/local/store/byte_io.h"

class TypeRegistry;

// The facts of a kind's stored form: its type id and the name of its box. Each record kind
// specialises this beside its record module (models/<record>.g.h).
template <class R>
struct StoredForm;

// Whether a record's fields that live only in memory are all at their defaults (then the record
// is already its own stored form). Each kind with such fields specialises it beside its stored
// form; the others have none.
template <class R>
struct MemoryOnly {
    static bool isDefault(const R&) { return true; }
};

class RecordAdapter {
  public:
    explicit RecordAdapter(int typeId) : typeId_(typeId) {}
    virtual ~RecordAdapter() = default;

    int typeId() const { return typeId_; }
    uint8_t typeByte() const { return static_cast<uint8_t>(typeId_ + 32); }
    virtual const char* kindName() const = 0;

    // Walks over a body, checking every field as a read would, without building the record.
    virtual void checkBody(ByteReader& in, const TypeRegistry& registry, int depth) const = 0;
    // Builds the record of a body; the pointer holds an object of the adapter's kind.
    virtual std::shared_ptr<void> readBody(ByteReader& in, const TypeRegistry& registry) const = 0;
    virtual void writeBody(ByteWriter& out, const void* record) const = 0;
    // The record as a read of its frame would give it: stored fields kept, fields that live only
    // in memory at their defaults (the same object when there is nothing to drop).
    virtual std::shared_ptr<const void> storedForm(
        const std::shared_ptr<const void>& record) const = 0;
    virtual StoreBinding& bindingOf(const void* record) const = 0;

  private:
    int typeId_;
};

class TypeRegistry {
  public:
    // Registers a kind. Type ids must lie in 0 to 223 and be registered once; anything else
    // raises StoreError.
    void registerAdapter(std::unique_ptr<RecordAdapter> adapter);

    const RecordAdapter* adapterForTypeByte(uint8_t typeByte) const { return byType_[typeByte]; }
    const RecordAdapter* adapterForTypeId(int typeId) const {
        return typeId >= 0 && typeId <= 223 ? byType_[static_cast<size_t>(typeId) + 32] : nullptr;
    }
    template <class R>
    const RecordAdapter* adapterFor() const {
        return adapterForTypeId(StoredForm<R>::kTypeId);
    }

  private:
    std::array<const RecordAdapter*, 256> byType_{};
    std::vector<std::unique_ptr<RecordAdapter>> owned_;
};
