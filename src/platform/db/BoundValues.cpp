#include "platform/db/BoundValues.h"

#include <QStringEncoder>

#include "platform/db/DbConnection.h"

namespace {

// The value as a T when it holds one (a variant without a value holds nothing).
template <typename T>
const T* heldAs(const QVariant& value) {
    if (value.data_ptr().is_null || value.typeId() != qMetaTypeId<T>()) return nullptr;
    return static_cast<const T*>(value.constData());
}

}  // namespace

BoundValues::BoundValues(sqlite3_stmt* stmt, const QVariantList& values, qsizetype count) : m_stmt(stmt) {
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    qsizetype room = 0;
    for (qsizetype i = 0; i < count; ++i)
        if (const QString* text = heldAs<QString>(values[i])) room += utf8.requiredSpace(text->size()) + 1;
    m_texts.reset(new char[size_t(room)]);
    char* at = m_texts.get();
    for (qsizetype i = 0; i < count; ++i) {
        const int index = int(i + 1);
        if (const QString* text = heldAs<QString>(values[i])) {
            // The file stores UTF-8: handing SQLite UTF-8 spares it a conversion of its own.
            // An empty text has its place too: SQLite would bind Null for a null pointer.
            char* const end = utf8.appendToBuffer(at, *text);
            if (!utf8.hasError()) {
                sqlite3_bind_text(stmt, index, at, int(end - at), SQLITE_STATIC);
                at = end + 1;
                continue;
            }
            // Half a surrogate pair: bound as bindValue binds it, its halves stored as "?".
            utf8.resetState();
        } else if (const QByteArray* bytes = heldAs<QByteArray>(values[i])) {
            sqlite3_bind_blob(stmt, index, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
            continue;
        }
        bindValue(stmt, index, values[i]);
    }
}

BoundValues::~BoundValues() { sqlite3_clear_bindings(m_stmt); }
