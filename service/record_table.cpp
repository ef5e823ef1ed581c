#include "service/record_table.h"

namespace record_table {

QString columnName(const char* fieldName) {
    QString name;
    const QString field = QString::fromLatin1(fieldName);
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        // A capital starts a new word unless it continues a run of capitals ("ID").
        if (c.isUpper() && i > 0 && !field[i - 1].isUpper()) name += u'_';
        name += c.toLower();
    }
    return name;
}

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

}  // namespace record_table
