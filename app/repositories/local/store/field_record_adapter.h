// The stored form of a record kind, derived from its field description (the same one its JSON
// form comes from): fields with a store index are written in table order; reading accepts them
// in any order, keeps the last of a repeated index, ignores unknown indices, and refuses a
// missing or mistyped required field.
#pragma once

#include <bitset>
#include <string>

#include "app/repositories/local/store/type_registry.h"
#include "app/repositories/local/store/typed_value.h"

// Adapts a record kind R to the store using R::fields(), whose entries give a name, a store index
// (negative when the field is not stored) and a member pointer. The constructor builds a table
// from store index to field position so that reading can find a field from the index byte in the
// frame. writeBody emits a count byte, then an index and a typed value for each stored field.
// checkBody and readBody both use walk: with a null record it only checks the bytes, and with a
// record it also fills the record in. storedForm and storedCopy drop memory-only fields by copying
// only the stored ones into a default record.
template <class R>
class FieldRecordAdapter : public RecordAdapter {
  public:
    FieldRecordAdapter() : RecordAdapter(StoredForm<R>::kTypeId) {
        // -1 marks an index that no field uses, so walk skips such a value instead of failing.
        slotByIndex_.fill(-1);
        const auto fields = R::fields();
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].storeIndex >= 0) {
                // The field's position in fields() is kept, not its store index, so walk can reach
                // the member pointer. For example, a field at position 3 with store index 7 sets
                // slotByIndex_[7] = 3. A store index must be below 256 to fit the table.
                slotByIndex_[static_cast<size_t>(fields[i].storeIndex)] = static_cast<int>(i);
                // writeBody writes this as the leading count byte, and readers take it as the
                // number of index and value pairs that follow. It must therefore equal the number
                // of fields the write loop emits.
                ++storedCount_;
            }
    }

    const char* kindName() const override { return R::kindName(); }

    void checkBody(ByteReader& in, const TypeRegistry& registry, int depth) const override {
        walk(in, registry, depth, nullptr);
    }

    std::shared_ptr<void> readBody(ByteReader& in, const TypeRegistry& registry) const override {
        auto record = std::make_shared<R>();
        walk(in, registry, 0, record.get());
        return record;
    }

    void writeBody(ByteWriter& out, const void* record) const override {
        const R& r = *static_cast<const R*>(record);
        out.u8(static_cast<uint8_t>(storedCount_));
        for (const auto& field : R::fields()) {
            if (field.storeIndex < 0) continue;
            out.u8(static_cast<uint8_t>(field.storeIndex));
            // Overload resolution on the member's type picks the writeField that emits the
            // matching type byte and body.
            std::visit([&](auto member) { writeField(out, r.*member); }, field.member);
        }
    }

    std::shared_ptr<const void> storedForm(
        const std::shared_ptr<const void>& record) const override {
        const R& r = *static_cast<const R*>(record.get());
        // When no memory-only field is set, the caller's own object is returned and no copy is
        // made.
        if (MemoryOnly<R>::isDefault(r)) return record;
        return std::make_shared<const R>(storedCopy(r));
    }

    // A fresh record with the stored fields of `record` and everything else at its default.
    static R storedCopy(const R& record) {
        R copy{};
        for (const auto& field : R::fields())
            if (field.storeIndex >= 0)
                std::visit([&](auto member) { copy.*member = record.*member; }, field.member);
        return copy;
    }

    StoreBinding& bindingOf(const void* record) const override {
        return static_cast<const R*>(record)->storeBinding;
    }

  private:
    static void writeField(ByteWriter& out, int64_t value) { typed_value::writeInt(out, value); }
    static void writeField(ByteWriter& out, const std::optional<int64_t>& value) {
        value ? typed_value::writeInt(out, *value) : typed_value::writeNull(out);
    }
    static void writeField(ByteWriter& out, const QString& value) {
        typed_value::writeString(out, value);
    }
    static void writeField(ByteWriter& out, const std::optional<QString>& value) {
        value ? typed_value::writeString(out, *value) : typed_value::writeNull(out);
    }
    static void writeField(ByteWriter& out, bool value) { typed_value::writeBool(out, value); }
    static void writeField(ByteWriter& out, const DateTime& value) {
        typed_value::writeDateTime(out, value);
    }

    // Reads one field's typed value into `target` (or only checks it when target is null).
    template <class T>
    static void readField(uint8_t type, ByteReader& in, T* target, const char* name) {
        using namespace typed_value;
        // Only the two optional types accept a null type byte. For any other T, a kNull falls
        // through to the wrong-type error.
        constexpr bool optional =
            std::is_same_v<T, std::optional<int64_t>> || std::is_same_v<T, std::optional<QString>>;
        if constexpr (optional) {
            if (type == kNull) {
                if (target) *target = std::nullopt;
                return;
            }
        }
        // The branch is picked at compile time from T, so each instantiation accepts only its own
        // type bytes and everything else reaches the throw below.
        if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, std::optional<int64_t>>) {
            if (type == kInt) {
                const int64_t value = readIntBody(in);
                if (target) *target = value;
                return;
            }
        } else if constexpr (std::is_same_v<T, QString> ||
                             std::is_same_v<T, std::optional<QString>>) {
            if (type == kString) {
                if (target)
                    *target = readStringBody(in);
                else
                    checkStringBody(in);
                return;
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            if (type == kBool) {
                const bool value = readBoolBody(in);
                if (target) *target = value;
                return;
            }
        } else {
            // DateTime is the remaining field type that writeField handles. Both its zoned and
            // zoneless forms are accepted here.
            if (type == kDateTime || type == kDateTimeWithoutZone) {
                // Checked in both passes, so a date-time out of range fails the opening.
                if (target)
                    *target = readDateTimeBody(type, in);
                else
                    checkDateTimeBody(type, in);
                return;
            }
        }
        throw StoreError(std::string("field ") + name + " has the wrong type byte " +
                         std::to_string(type));
    }

    void walk(ByteReader& in, const TypeRegistry& registry, int depth, R* record) const {
        const auto fields = R::fields();
        // Records which store indices have appeared. A repeated index overwrites the earlier
        // value, so the record keeps the last one.
        std::bitset<256> seen;
        const uint8_t count = in.u8();
        for (uint8_t i = 0; i < count; ++i) {
            const uint8_t index = in.u8();
            const uint8_t type = in.u8();
            const int slot = slotByIndex_[index];
            if (slot < 0) {
                // The value under an unknown index is still walked with skipBody. This keeps the
                // reader aligned on the next pair and still rejects a damaged value.
                typed_value::skipBody(type, in, registry, depth + 1);
                continue;
            }
            const auto& field = fields[static_cast<size_t>(slot)];
            std::visit(
                [&](auto member) {
                    using T = std::remove_cvref_t<decltype(std::declval<R&>().*member)>;
                    readField<T>(type, in, record ? &(record->*member) : nullptr, field.name);
                },
                field.member);
            seen.set(index);
        }
        // Any stored field that never appeared must be optional. It then keeps its default, which
        // is nullopt in the fresh record made by readBody.
        for (const auto& field : fields) {
            if (field.storeIndex < 0 || seen.test(static_cast<size_t>(field.storeIndex))) continue;
            const bool optional = std::visit(
                [](auto member) {
                    using T = std::remove_cvref_t<decltype(std::declval<R&>().*member)>;
                    return std::is_same_v<T, std::optional<int64_t>> ||
                           std::is_same_v<T, std::optional<QString>>;
                },
                field.member);
            if (!optional)
                throw StoreError(std::string(R::kindName()) + " lacks its field " + field.name +
                                 " (index " + std::to_string(field.storeIndex) + ")");
        }
    }

    // Maps a store index (0 to 255) to a position in R::fields(), or to -1 when no field has that
    // index.
    std::array<int, 256> slotByIndex_{};
    int storedCount_ = 0;
};
