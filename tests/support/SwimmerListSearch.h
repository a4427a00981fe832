#pragma once
// The swimmer list (選手一覧登録) searched for every swimmer, as the operator does it:
// 検索対象 its first item, From and To 「全て」, then F2.
class frmMasSensyu;

void searchAllSwimmers(frmMasSensyu* screen);
