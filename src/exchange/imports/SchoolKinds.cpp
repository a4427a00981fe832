/*
 * Reads the school kinds into a map keyed by code, so that an import looks up names and grades
 * without another query.
 */
#include "exchange/imports/SchoolKinds.h"

#include "common/CodeTables.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

SchoolKinds SchoolKinds::load() {
    SchoolKinds kinds;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT iSort, sGaku, iSt, iEd FROM mt1300"), dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant first = rs.value(QStringLiteral("iSt"));
        const QVariant last = rs.value(QStringLiteral("iEd"));
        kinds.add(rs.value(QStringLiteral("iSort")).toInt(),
                  {rs.value(QStringLiteral("sGaku")).toString(), first.isNull() ? 0 : first.toInt(),
                   last.isNull() ? 9 : last.toInt()});
    }
    // Asked once here, so that name() can answer for an unknown code from memory.
    kinds.m_otherName = funGakuName(QVariant());
    return kinds;
}

// The pointer leads into the map: it must not outlive this object, and nullptr means an unknown
// code.
const SchoolKind* SchoolKinds::find(qint64 code) const {
    const auto it = m_kinds.find(code);
    return it == m_kinds.end() ? nullptr : &it->second;
}

QString SchoolKinds::name(qint64 code) const {
    const SchoolKind* kind = find(code);
    return kind ? kind->name : m_otherName;
}
