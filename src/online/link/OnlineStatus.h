#pragma once
// The status codes of the online bar's label (lblOnline_Redraw), shared by the bar and
// the result intake. A code outside the list shows "メッセージ設定なし".
struct OnlineStatus {
    enum Code : int {
        kOnline = 0,        // "オンライン"
        kOffline = 1,       // "オフライン"
        kStoring = 2,       // "データ蓄積中 n件"
        kTaking = 3,        // "取込中"
        kLinkError = 4,     // the link's message, or "TBＸの接続を確認してください。"
        kFrameSize = 5,     // "TBX フレームサイズエラー"
        kTimerReset = 6,    // "タイマーリセット"
        kNoLaneBox = 7,     // "レーンボックス設定なし"
        kSignalError = 8,   // "TBＸ信号エラー", ":PT=" and the record kind
        kCheckHeat = 9,     // "競技Ｎｏ、組を確認してください"
        kCommandError = 10, // "PT　コマンドエラー "
    };
};
