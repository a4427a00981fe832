/*
 * Turns an engine error number into a throwable DbError with Japanese text. DbError::make looks
 * the number up through dbErrorText, falls back to a generic text for an unknown number, fills in
 * the object name and hands the result to the constructor. The constructor takes any finished
 * description as it is, so a caller with its own text can bypass the table. The lookup table is
 * built once and shared by later calls.
 */
#include "platform/db/DbError.h"

#include <QHash>

// Returns the raw template: a '|' in it marks where an object name or detail belongs, and it is
// still there in the result. DbError::make replaces it, so text taken directly from here may show
// the bar.
QString dbErrorText(int number) {
    // Built on the first call and only read afterwards; C++ guarantees that concurrent first calls
    // initialise it once. Entries keyed by a bare number, such as 3028, have no constant in dberr.
    static const QHash<int, QString> texts = {
        {dberr::ObjectNotSet, QStringLiteral("オブジェクト変数が設定されていません。")},
        {dberr::ReservedError, QStringLiteral("予約されたエラー (|) です。")},
        {dberr::InvalidArgument, QStringLiteral("引数が無効です。")},
        {dberr::DatabaseLocked, QStringLiteral("データベース '|' は排他的にロックされています。")},
        {dberr::TableExclusive, QStringLiteral("テーブル '|' は、ほかのユーザーによって排他的に開かれています。")},
        {dberr::TableExists, QStringLiteral("テーブル '|' は既に存在します。")},
        {dberr::NoCurrentIndex, QStringLiteral("カレント インデックスがないため、操作は無効です。")},
        {dberr::UpdateWithoutEdit, QStringLiteral("AddNew または Edit を使わずに Update または CancelUpdate を実行しました。")},
        {dberr::NoCurrentRecord, QStringLiteral("カレント レコードがありません。")},
        {dberr::InvalidUseOfNull, QStringLiteral("Null の使い方が不正です。")},
        {dberr::DuplicateKey, QStringLiteral("インデックス、主キー、またはリレーションシップで値が重複しているので、テーブルを変更できませんでした。")},
        {dberr::FileNotFound, QStringLiteral("ファイル '|' が見つかりませんでした。")},
        {dberr::ReadOnly, QStringLiteral("データベースまたはオブジェクトは読み取り専用なので、更新できません。")},
        {dberr::NoTransaction, QStringLiteral("BeginTrans を使わずに、トランザクションのコミットまたはロールバックを実行しようとしました。")},
        {3028, QStringLiteral("アプリケーションを起動できません。システム データベースが見つからないか、ほかのユーザーによって排他的に開かれています。")},
        {dberr::DiskError, QStringLiteral("ディスクまたはネットワークでエラーが発生しました。")},
        {dberr::FileInUse, QStringLiteral("'|' を使用できません。ファイルは既に使用されています。")},
        {dberr::LockFileUnavailable, QStringLiteral("ファイルをロックできません。")},
        {dberr::TextAfterStatement, QStringLiteral("SQL ステートメントの後に文字が見つかりました。")},
        {dberr::TooFewParameters, QStringLiteral("パラメータが少なすぎます。|")},
        {dberr::SyntaxError, QStringLiteral("クエリ式 '|' の 構文エラー です。")},
        {dberr::ObjectNotFound, QStringLiteral("入力テーブルまたはクエリ '|' が見つかりませんでした。")},
        {dberr::UndefinedFunction, QStringLiteral("式の関数 '|' が定義されていません。")},
        {dberr::InvalidSqlStatement, QStringLiteral("SQL ステートメントが正しくありません。'DELETE'、'INSERT'、'PROCEDURE'、'SELECT'、または 'UPDATE' を使用してください。")},
        {3158, QStringLiteral("レコードを保存できませんでした。ほかのユーザーによってロックされています。")},
        {dberr::InvalidBookmark, QStringLiteral("ブックマークが無効です。")},
        {dberr::FieldTooSmall, QStringLiteral("フィールドが小さすぎて、追加しようとしたデータを格納できません。")},
        {dberr::FieldNotUpdatable, QStringLiteral("フィールド '|' を更新できません。")},
        {dberr::RecordDeleted, QStringLiteral("レコードは削除されています。")},
        {dberr::SaveLocked, QStringLiteral("保存できませんでした。ほかのユーザーがロックしています。")},
        {dberr::ReadLocked, QStringLiteral("読み取れませんでした。ほかのユーザーがロックしています。")},
        {dberr::LockedThisMachine, QStringLiteral("更新できませんでした。このコンピュータの別のセッションによってロックされています。")},
        {dberr::TableLockedWrite, QStringLiteral("テーブル '|' は、ほかのユーザーによって排他的にロックされています。")},
        {dberr::ConcurrentChange, QStringLiteral("ほかのユーザーが同時に同じデータを変更しようとしたので、処理を中止しました。")},
        {dberr::ForeignKey, QStringLiteral("関連するレコードがテーブル '|' に必要なので、レコードの追加や変更はできません。")},
        {3202, QStringLiteral("保存できませんでした。ほかのユーザーがロックしています。")},
        {3211, QStringLiteral("テーブル '|' はほかのユーザーまたはプロセスが使用しているため、ロックできませんでした。")},
        {dberr::CommitLocked, QStringLiteral("更新できませんでした。ロックされています。")},
        {dberr::InvalidOperation, QStringLiteral("操作が無効です。")},
        {dberr::RowLocked, QStringLiteral("ほかのユーザーがロックしているため、更新できませんでした。")},
        {dberr::TableLockedRead, QStringLiteral("テーブル '|' は、ほかのユーザーによって排他的にロックされています。")},
        {dberr::TableInUse, QStringLiteral("テーブル '|' はほかのユーザーが使用しているため、ロックできませんでした。")},
        {dberr::ItemNotFound, QStringLiteral("このコレクションには、項目 '|' がありません。")},
        {dberr::NullNotAllowed, QStringLiteral("フィールド '|' は値が必要です。このフィールドに値を入力してください。")},
        {dberr::ValidationRule, QStringLiteral("入力規則に違反しています。|")},
        {dberr::NotADatabase, QStringLiteral("データベースの形式 '|' を認識できません。")},
        {dberr::OpenedExclusively, QStringLiteral("ほかのユーザーが排他的に開いているデータベース '|' を開こうとしました。")},
        {dberr::DatabaseExists, QStringLiteral("データベースは既に存在します。")},
        {dberr::NotSupported, QStringLiteral("この種類のオブジェクトでは、この操作はサポートされていません。")},
        {dberr::ObjectClosed, QStringLiteral("オブジェクトが無効になったか、設定されていません。")},
        {dberr::TypeMismatch, QStringLiteral("データ型変換エラーです。")},
    };
    // A number missing from the table yields a default QString, which is empty; make relies on
    // that to detect it.
    return texts.value(number);
}

// The number goes in before the description, so a percent sequence such as %1 inside the
// description is not taken for a placeholder. The combined text is stored as UTF-8 bytes because
// what() returns a pointer into it, valid as long as the object lives.
DbError::DbError(int number, const QString& description)
    : m_number(number), m_description(description),
      m_what(QStringLiteral("(%1) %2").arg(number).arg(description).toStdString()) {}

DbError DbError::make(int number, const QString& objectName) {
    QString text = dbErrorText(number);
    // Number 9999, which is not in the table, becomes "エラー 9999". This fallback has no bar, so the
    // object name does not appear in it.
    if (text.isEmpty()) text = QStringLiteral("エラー %1").arg(number);
    // TableExists with the name T1 gives "テーブル 'T1' は既に存在します。". With the default empty name the
    // bar is removed and the quotes stay, as ''.
    text.replace(QLatin1Char('|'), objectName);
    return DbError(number, text);
}
