#pragma once
// What the tests of the basic information exchange share: a meet, a folder for the
// files (a fixed drive unless a test makes it another), the scripted message boxes, the
// bytes of files as CP932 lines, and stored rows as short texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ImportTestSupport.h"
#include "exchange/ExchangeProgress.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Cp932.h"
#include "support/FakeVolume.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

class BasicExchangeTest : public ::testing::Test {
protected:
    BasicExchangeTest() { volumes.add(dir.path(), 1LL << 36, VolumeKind::Fixed); }

    QString file(const QString& name) const { return dir.filePath(name); }
    QByteArray bytes(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Lines as the files hold them: CP932 with CR LF after each.
    static QByteArray cp932Lines(const QStringList& lines) {
        QByteArray out;
        for (const QString& l : lines) out += cp932::encode(l) + "\r\n";
        return out;
    }
    void write(const QString& name, const QByteArray& content) const {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    void write(const QString& name, const QStringList& lines) const { write(name, cp932Lines(lines)); }
    // The rows of a query, each as its columns joined by "|" (Null as "-").
    static QStringList rows(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int c = 0; c < rs.FieldCount(); ++c)
                values << (rs.Fields(c).Value().isNull() ? QStringLiteral("-") : rs.Fields(c).Value().toString());
            out << values.join(u'|');
        }
        return out;
    }
    // The files of the folder (temporary files left behind would show here).
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    QTemporaryDir dir;
    FakeVolume volumes;
    QuietProgress progress;
};

// A removable drive whose free room is answered from a list, one value per question (a
// medium changed between two questions); 0 when the list is used up.
class ScriptedDiskette final : public VolumeQuery {
public:
    explicit ScriptedDiskette(QList<qint64> free) : m_free(std::move(free)) { m_previous = setVolumeQuery(this); }
    ~ScriptedDiskette() override { setVolumeQuery(m_previous); }
    VolumeInfo volumeOf(const QString&) override {
        VolumeInfo v;
        v.kind = VolumeKind::Removable;
        v.removable = true;
        v.totalBytes = FakeVolume::kDisketteBytes;
        v.freeBytes = m_free.isEmpty() ? 0 : m_free.takeFirst();
        return v;
    }

private:
    QList<qint64> m_free;
    VolumeQuery* m_previous = nullptr;
};
