// varnctl box dump: what a resident's local store holds, one JSON object per live record.
// It reads a copy of each data file and takes no lock, so it never changes the file and works
// while the program has the box open.
#include <QFile>
#include <QFileInfo>
#include <map>

#include "app/models/bag.g.h"
#include "app/models/confirmation.g.h"
#include "app/models/fraction.g.h"
#include "app/models/location.g.h"
#include "app/models/location_bag_fraction.g.h"
#include "app/models/location_bag_term.g.h"
#include "app/models/settings.g.h"
#include "app/models/term.g.h"
#include "app/models/user.g.h"
#include "app/repositories/local/record_kinds.h"
#include "app/repositories/local/store/byte_io.h"
#include "app/repositories/local/store/frame_reader.h"
#include "tools/varnctl/command.h"

namespace varnctl {
namespace {

// The kind of a data file: by its box name, else by the type byte of its first record.
const RecordAdapter* kindOf(const QString& path, const std::string& contents,
                            const TypeRegistry& registry) {
    // The box name is the file name up to its last suffix, lower-cased, e.g. Bags.hive gives bags.
    const QString box = QFileInfo(path).completeBaseName().toLower();
    // Ids 0 to 7 index the names array below, so its order must follow the type ids; 223 is
    // matched to settings apart.
    for (int typeId : {0, 1, 2, 3, 4, 5, 6, 7, 223}) {
        const RecordAdapter* adapter = registry.adapterForTypeId(typeId);
        const char* names[] = {
            "bags",      "confirmations", "fractions", "locationbagfractions", "locationbagterms",
            "locations", "terms",         "users"};
        const QString name =
            typeId == 223 ? QStringLiteral("settings") : QString::fromLatin1(names[typeId]);
        if (box == name) return adapter;
    }
    // Length (4), key kind and key (5), then the value's type byte.
    if (contents.size() > 9 && contents[4] == 0)
        return registry.adapterForTypeByte(static_cast<uint8_t>(contents[9]));
    return nullptr;
}

// Casts the untyped record by the adapter's type id; any id not listed, settings among them, is
// printed as an object holding only its user under User.
Json recordJson(const RecordAdapter& adapter, const void* record) {
    switch (adapter.typeId()) {
        case 0:
            return static_cast<const Bag*>(record)->toJson();
        case 1:
            return static_cast<const Confirmation*>(record)->toJson();
        case 2:
            return static_cast<const Fraction*>(record)->toJson();
        case 3:
            return static_cast<const LocationBagFraction*>(record)->toJson();
        case 4:
            return static_cast<const LocationBagTerm*>(record)->toJson();
        case 5:
            return static_cast<const Location*>(record)->toJson();
        case 6:
            return static_cast<const Term*>(record)->toJson();
        case 7:
            return static_cast<const User*>(record)->toJson();
        default: {
            Json settings = Json::object();
            settings["User"] = static_cast<const Settings*>(record)->user.toJson();
            return settings;
        }
    }
}

int dumpFile(const QString& path, const TypeRegistry& registry) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err(QStringLiteral("varnctl: cannot read %1: %2\n").arg(path, file.errorString()));
        return kUsage;
    }
    const QByteArray bytes = file.readAll();
    const std::string contents(bytes.constData(), static_cast<size_t>(bytes.size()));
    // Fails with kUsage if the file cannot be opened or its kind cannot be told from its name or
    // first record.
    const RecordAdapter* adapter = kindOf(path, contents, registry);
    if (!adapter) {
        err(QStringLiteral("varnctl: %1: not a data file of a known record kind\n").arg(path));
        return kUsage;
    }

    struct Live {
        uint32_t valueOffset, length, offset;
    };
    // A std::map, so records print in ascending key order.
    std::map<uint32_t, Live> live;
    FrameScan scan;
    try {
        scan =
            scanFrames(contents, path.toStdString(), registry, *adapter,
                       [&](uint32_t offset, uint32_t length, uint32_t key, uint32_t valueOffset) {
                           // Later frames overwrite earlier ones for the same key, and a
                           // valueOffset of 0 removes it, e.g. put 5, put 5, remove 5 leaves no 5.
                           if (valueOffset == 0)
                               live.erase(key);
                           else
                               live[key] = Live{valueOffset, length, offset};
                       });
        for (const auto& [key, frame] : live) {
            // The body follows the value's type byte and ends before the checksum.
            const size_t bodyStart = frame.valueOffset + 1;
            // E.g. frame offset 100, length 30, valueOffset 110: the body runs from byte 111 for
            // 100 + 30 - 4 - 111 = 15 bytes.
            ByteReader in(contents.data() + bodyStart, frame.offset + frame.length - 4 - bodyStart);
            // The adapter decodes the body into an untyped record that recordJson casts back by
            // type id.
            const std::shared_ptr<void> record = adapter->readBody(in, registry);
            Json line = Json::object();
            line["key"] = key;
            line["kind"] = adapter->kindName();
            line["record"] = recordJson(*adapter, record.get());
            out(QString::fromStdString(record_json::dump(line)) + u'\n');
        }
    } catch (const StoreError& error) {
        err(QStringLiteral("varnctl: %1\n").arg(QString::fromStdString(error.what())));
        return kUsage;
    }
    // Records before the damage were already printed, so a damaged file still warns and returns
    // kSuccess.
    if (scan.damaged)
        err(QStringLiteral("varnctl: %1: damaged from byte %2 on; the program cuts the file "
                           "there when it next opens it\n")
                .arg(path)
                .arg(scan.validLength));
    return kSuccess;
}

int boxCommand(const QStringList& args, const GlobalOptions&) {
    if (args.size() < 2 || args.first() != QLatin1String("dump")) {
        err(QStringLiteral("usage: varnctl box dump FILE...\n"));
        return kUsage;
    }
    // One registry, filled once, serves all the files.
    TypeRegistry registry;
    registerRecordKinds(registry);
    int status = kSuccess;
    // Every file is dumped even after one fails; the returned status is the highest seen.
    for (qsizetype i = 1; i < args.size(); ++i)
        status = std::max(status, dumpFile(args[i], registry));
    return status;
}

}  // namespace

// Registers box with its usage line, one-line summary, long help and handler.
VARNCTL_COMMAND(Command{
    "box", "dump FILE...", "print every live record of local store data files as JSON lines",
    "Prints every live record of each data file (for example bags.hive from the program's\n"
    "application-support folder), in key order, one JSON object per line:\n"
    "  {\"key\":K,\"kind\":\"Bag\",\"record\":{...}}\n"
    "The file is read from a copy and never changed. A file that cannot be decoded gives exit\n"
    "status 2 and a message naming the file and the byte offset.",
    boxCommand});

}  // namespace varnctl
