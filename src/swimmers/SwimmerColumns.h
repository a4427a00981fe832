#pragma once
// The column layout of the swimmer list editor's two grids. The swimmer-list
// reports read the swimmer grid by these numbers, so they are fixed.
namespace swimmercol {

// Swimmer grid (vasData).
enum : int {
    Number = 1,       // №
    Name = 2,         // 氏名
    Kana = 3,         // カナ
    Sex = 4,          // 性別 "1:男子" / "2:女子"
    MainSlot = 5,     // 主所属 "1:所属１" .. "4:設定値"
    Aff1 = 6,         // 所属１ (then its name and kana); 所属２ at 9, 所属３ at 12
    AffName1 = 7,
    AffKana1 = 8,
    Aff2 = 9,
    AffName2 = 10,
    AffKana2 = 11,
    Aff3 = 12,
    AffName3 = 13,
    AffKana3 = 14,
    School = 15,      // 学種 "iSort:sGaku"
    Grade = 16,       // 学年
    Birth = 17,       // 生年月日 "yyyy/mm/dd"
    Age = 18,         // 年齢 (computed, locked)
    Region = 19,      // 地域団体 "団体番号:団体名"
    Member = 20,      // 加盟団体 "番号:名称"
    Club = 21,        // 登録団体
    FedCode = 22,     // 日水連ｺｰﾄﾞ
    NewFedCode = 23,  // 新日水連ｺｰﾄﾞ
    SearchCode = 24,  // 検索ｺｰﾄﾞ
    CutMark = 25,     // hidden: the Edit menu's cut mark
    Count = 25,
};

}  // namespace swimmercol

namespace entrycol {

// Entry grid (vasData2).
enum : int {
    Stroke = 1,     // 種目 "iSort:sKind"
    Distance = 2,   // 距離 "iSort:sDis"
    Class = 3,      // ｸﾗｽ "番号:クラス名称" (hidden without classes)
    Time = 4,       // ｴﾝﾄﾘｰﾀｲﾑ
    Withdrawn = 5,  // 不参加
    Pick = 6,       // 選択 (opens the event picker)
    CutMark = 7,    // hidden: the Edit menu's cut mark
    Open = 8,       // Open参加
    Count = 8,
};

}  // namespace entrycol
