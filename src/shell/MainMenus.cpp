/*
 * Lays out the main window's menus and its navigation tree as plain data. Small helpers turn
 * literals into entries, two builders list those entries in display order, and the accessors build
 * each table at its first call and hand out the same constant object afterwards. The two tables
 * meet only through item names: a tree leaf names the menu item it runs, and the screen or command
 * is recorded with that item. Renaming an item therefore means changing the tree as well.
 */
#include "shell/MainMenus.h"

#include <QStringList>

namespace {

// A shortcut can only be given after a target, so an item with a shortcut and no target passes an
// explicit empty one, as the edit commands do.
MenuItemDef item(const char16_t* name, const char16_t* caption, const char16_t* target = u"",
                 const char16_t* shortcut = u"") {
    // The struct takes the shortcut before the target, the reverse of the parameters above. Both
    // are strings, so a swap would compile and make "Ctrl+C" the target of the copy item. The two
    // false values are needsProgrammeList and checkable.
    return MenuItemDef{QString::fromUtf16(name), QString::fromUtf16(caption),
                       QString::fromUtf16(shortcut), QString::fromUtf16(target), false, false};
}

// Unlike item(), this has no default target, so a competition command must name its screen.
MenuItemDef competition(const char16_t* name, const char16_t* caption, const char16_t* target) {
    MenuItemDef d = item(name, caption, target);
    d.needsProgrammeList = true;
    return d;
}

// Passes no target, so the main window carries out the toggle itself.
MenuItemDef toggle(const char16_t* name, const char16_t* caption) {
    MenuItemDef d = item(name, caption);
    d.checkable = true;
    return d;
}

// The empty name is what makes an entry a separator, so a real item must have a name.
MenuItemDef separator() { return MenuItemDef{}; }

// Menu names are repeated in meetMenuNames() and item names in the tree nodes, so the spelling
// must agree in each place. The ampersand in a caption marks its mnemonic letter; a new item
// should take a letter that is still free in its menu.
std::vector<MenuDef> buildMenus() {
    // Item names and targets need not match: mnuKSetYHan has the target frmSetHan, while
    // mnuKSetHan has frmKSetHan. Only the seven competition() entries depend on the programme
    // list; mnuKSetGame, mnuKSetHanMove and mnuKSetRejudge stand in the same menu without that
    // flag.
    return {
        {QStringLiteral("mnuMenu"), QStringLiteral("ﾒﾆｭｰ(&I)"),
         {item(u"mnuMenuInit", u"初期ﾒﾆｭｰ(&M)..."), separator(),
          item(u"mnuMenuConv", u"レストア・コンバート(&C)", u"frmDataConv"), separator(),
          item(u"mnuMenuBak", u"バックアップ(&B)", u"frmDataBP"), separator(), separator(),
          item(u"mnuMenuExit", u"終了(&X)")}},
        {QStringLiteral("mnuEdit"), QStringLiteral("編集(&E)"),
         {item(u"mnuEditCopy", u"ｺﾋﾟｰ(&C)", u"", u"Ctrl+C"),
          item(u"mnuEditPaste", u"貼り付け(&P)", u"", u"Ctrl+V"), separator(),
          item(u"mnuEditInsert", u"挿入(&I)", u"", u"Ctrl+I"),
          item(u"mnuEditDelete", u"削除(&D)", u"", u"Ctrl+D"), separator(),
          item(u"mnuEditCut", u"切り取り(&T)", u"", u"Ctrl+X"),
          item(u"mnuEditInsert2", u"切り取った行の挿入(&A)", u"", u"Ctrl+A")}},
        {QStringLiteral("mnuView"), QStringLiteral("表示(&V)"),
         {toggle(u"mnuViewStatusBar", u"ｽﾃｰﾀｽ ﾊﾞｰ(&B)"),
          toggle(u"mnuViewMenuWindow", u"ﾒﾆｭｰ ｳｲﾝﾄﾞｳ(&M)"),
          toggle(u"mnuViewOnlineBer", u"ｵﾝﾗｲﾝ　ﾂｰﾙ　ﾊﾞｰ(&O)")}},
        {QStringLiteral("mnuSet"), QStringLiteral("設定管理(&S)"),
         {item(u"mnuSetTaikai", u"大会条件(&T)...", u"frmSetTaikai"),
          item(u"mnuSetCourse", u"ｺｰｽ条件(&C)...", u"frmSetCourse"),
          item(u"mnuSetNew", u"新記録条件(&N)", u"frmSetNew"),
          item(u"mnuSetPoint", u"ﾎﾟｲﾝﾄ条件(&O)...", u"frmSetPoint"),
          item(u"mnuSetPrint", u"帳票条件(&R)...", u"frmSetPrint")}},
        {QStringLiteral("mnuMas"), QStringLiteral("ﾏｽﾀ管理(&M)"),
         {item(u"mnuMasProgram", u"ﾌﾟﾛｸﾞﾗﾑ登録(&P)...", u"frmMasProgram"),
          item(u"mnuSetProgTime", u"ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定(&T)...", u"frmSetProgTime"),
          item(u"mnuMasNewRec", u"新記録登録(&N)...", u"frmMasNewRec"),
          item(u"mnuMasSensyuKo", u"選手個人登録(&K)...", u"frmMasSensyuKo"),
          item(u"mnuMasSensyu", u"選手一覧登録(&I)...", u"frmMasSensyu"),
          item(u"mnuMasTeam", u"ﾘﾚｰﾁｰﾑ登録(&G)...", u"frmMasTeam"),
          item(u"mnuMasShozoku", u"所属名登録(&S)...", u"frmMasShozoku"),
          item(u"mnuMasDantai", u"地域団体名登録(&D)...", u"frmMasDantai"),
          item(u"mnuMasDantai2", u"加盟団体名登録(&M)...", u"frmMasDantai2"),
          item(u"mnuSetPoolCon", u"ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ(&C)...", u"frmSetPoolCon"),
          item(u"mnuEntryTeam", u"所属別ｴﾝﾄﾘｰ一覧(&E)", u"frmEntryTeam"),
          item(u"mnuEntryCheck", u"ｴﾝﾄﾘｰﾁｪｯｸ(&H)", u"frmEntryCheck")}},
        {QStringLiteral("mnuKSet"), QStringLiteral("競技処理(&K)"),
         {item(u"mnuKSetGame", u"プログラム一覧表示(&P)...", u"frmKSetGame"),
          competition(u"mnuKSetEntryList", u"ｴﾝﾄﾘｰ一覧表示(&L)...", u"frmKSetEntryList"),
          competition(u"mnuKSetOrder", u"ｴﾝﾄﾘｰｵｰﾀﾞｰ登録(&O)...", u"frmKSetOrder"),
          competition(u"mnuKSetYHan", u"予選班組(&H)...", u"frmSetHan"),
          competition(u"mnuKSetHan", u"決勝班組(&W)...", u"frmKSetHan"),
          competition(u"mnuKSetPoint", u"ﾎﾟｲﾝﾄ計算(&M)...", u"frmKSetPoint"),
          competition(u"mnuPrintKyogi", u"競技印刷(&P)", u"frmPrintKyogi"),
          competition(u"mnuKSetLight", u"電光出力(&D)...", u"frmKSetLight"),
          item(u"mnuKSetHanMove", u"班組ﾃﾞｰﾀ移動(&A)", u"frmKSetHanMove"),
          item(u"mnuKSetRejudge", u"再判定処理(&J)", u"frmKSetRejudge")}},
        {QStringLiteral("mnuPrint"), QStringLiteral("帳票(&T)"),
         {item(u"mnuPrintAllPo", u"ポイント総合印刷(&A)...", u"frmPrintAllPo"),
          item(u"mnuPrintSubPo", u"ポイント詳細印刷(&S)...", u"frmPrintSubPo"),
          item(u"mnuPrintSei", u"成績一覧表印刷(&I)...", u"frmPrintSei"),
          item(u"mnuQRank", u"資格級ﾗﾝｷﾝｸﾞ印刷(&C)", u"frmQRank")}},
        {QStringLiteral("mnuData"), QStringLiteral("ﾃﾞｰﾀ(&D)"),
         {item(u"mnuDataInit", u"データ初期化(&I)", u"frmDataInit"),
          item(u"mnuDataInport", u"SCMSYS・CSV取込(&P)...", u"frmDataInport"),
          item(u"mnuDataExport", u"基本情報入出力(&X)", u"frmDataExport"),
          item(u"mnuDataSysCopy", u"ｼｽﾃﾑ間転送[複製作成](&C)...", u"frmDataSysCopy"),
          item(u"mnuDataSysRest", u"ｼｽﾃﾑ間転送[復元](&R)...", u"frmDataSysRest"),
          item(u"mnuDataStd", u"標準記録突破者出力(&H)...", u"frmDataStd"),
          item(u"mnuDataJPNSYS", u"JPNSYS報告書作成(&J)...", u"frmDataJPNSYS"),
          item(u"mnuPrintTeam", u"所属別結果印刷(&T)...", u"frmPrintTeam"),
          item(u"mnuSetQ", u"資格級設定(&Q)", u"frmDataQRank")}},
        {QStringLiteral("mnuWindow"), QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"),
         {item(u"mnuWindowCascade", u"重ねて表示(&C)"),
          item(u"mnuWindowTileHorizontal", u"上下に並べて表示(&H)"),
          item(u"mnuWindowTileVertical", u"左右に並べて表示(&V)"),
          item(u"mnuWindowArrangeIcons", u"ｱｲｺﾝの整列(&A)")}},
        {QStringLiteral("mnuLocalSet"), QStringLiteral("設定(&X)"),
         {item(u"mnuOnline", u"オンライン設定(&O)", u"frmSetOnline"),
          item(u"mnuSetPeinter", u"プリンタの設定(&U)"), separator(),
          item(u"mnuSetWrite", u"書込み情報初期化", u"mnuSetWrite")}},
        {QStringLiteral("mnuHelp"), QStringLiteral("ﾍﾙﾌﾟ(&H)"),
         {item(u"mnuHelpContents", u"ヘルプ表示(&H)"),
          item(u"mnuHelpAbout", u"ﾊﾞｰｼﾞｮﾝ情報(&A)")}},
    };
}

// A root passes empty texts for parent and menu item. The parent is given by its key, not by its
// caption.
TreeNodeDef node(const char16_t* key, const char16_t* caption, const char16_t* parent,
                 const char16_t* menuItem) {
    return TreeNodeDef{QString::fromUtf16(key), QString::fromUtf16(caption),
                       QString::fromUtf16(parent), QString::fromUtf16(menuItem)};
}

// Each parent stands before its children, so whoever adds the nodes in this order finds the parent
// already there. A new node must keep to that.
std::vector<TreeNodeDef> buildTree() {
    // Keys are not derived from item names: KSetPointCalc runs mnuKSetPoint, and DataTeam runs
    // mnuPrintTeam under a slightly different caption. The order is the tree's own as well:
    // KSetLight ends its group here, while its item stands before mnuKSetHanMove in the menu.
    return {
        node(u"Set", u"設定管理", u"", u""),
        node(u"Mas", u"ﾏｽﾀ管理", u"", u""),
        node(u"KSet", u"競技処理", u"", u""),
        node(u"Print", u"帳票", u"", u""),
        node(u"Data", u"ﾃﾞｰﾀ", u"", u""),
        node(u"SetTaikai", u"大会条件", u"Set", u"mnuSetTaikai"),
        node(u"SetCouRSe", u"ｺｰｽ条件", u"Set", u"mnuSetCourse"),
        node(u"SetNew", u"新記録条件", u"Set", u"mnuSetNew"),
        node(u"SetPoint", u"ﾎﾟｲﾝﾄ条件", u"Set", u"mnuSetPoint"),
        node(u"SetPrint", u"帳票条件", u"Set", u"mnuSetPrint"),
        node(u"MasProgram", u"ﾌﾟﾛｸﾞﾗﾑ登録", u"Mas", u"mnuMasProgram"),
        node(u"SetProgTime", u"ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定", u"Mas", u"mnuSetProgTime"),
        node(u"MasNewRec", u"新記録登録", u"Mas", u"mnuMasNewRec"),
        node(u"MasSensyuKo", u"選手個人登録", u"Mas", u"mnuMasSensyuKo"),
        node(u"MasSensyu", u"選手一覧登録", u"Mas", u"mnuMasSensyu"),
        node(u"MasTeam", u"ﾘﾚｰﾁｰﾑ登録", u"Mas", u"mnuMasTeam"),
        node(u"MasShozoku", u"所属名登録", u"Mas", u"mnuMasShozoku"),
        node(u"MasDantai", u"地域団体名登録", u"Mas", u"mnuMasDantai"),
        node(u"MasDantai2", u"加盟団体名登録", u"Mas", u"mnuMasDantai2"),
        node(u"SetPoolCon", u"ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ", u"Mas", u"mnuSetPoolCon"),
        node(u"EntryTeam", u"所属別ｴﾝﾄﾘｰ一覧", u"Mas", u"mnuEntryTeam"),
        node(u"EntryCheck", u"ｴﾝﾄﾘｰﾁｪｯｸ", u"Mas", u"mnuEntryCheck"),
        node(u"KSetGame", u"ﾌﾟﾛｸﾞﾗﾑ一覧表示", u"KSet", u"mnuKSetGame"),
        node(u"KSetEntryList", u"ｴﾝﾄﾘｰ一覧表示", u"KSet", u"mnuKSetEntryList"),
        node(u"KSetOrder", u"ｴﾝﾄﾘｰｵｰﾀﾞｰ登録", u"KSet", u"mnuKSetOrder"),
        node(u"KSetYHan", u"予選班組", u"KSet", u"mnuKSetYHan"),
        node(u"KSetHan", u"決勝班組", u"KSet", u"mnuKSetHan"),
        node(u"KSetPointCalc", u"ﾎﾟｲﾝﾄ計算", u"KSet", u"mnuKSetPoint"),
        node(u"KSetPrintKyogi", u"競技印刷", u"KSet", u"mnuPrintKyogi"),
        node(u"KSetHanmove", u"班組ﾃﾞｰﾀ移動", u"KSet", u"mnuKSetHanMove"),
        node(u"KSetRejudge", u"再判定処理", u"KSet", u"mnuKSetRejudge"),
        node(u"KSetLight", u"電光出力", u"KSet", u"mnuKSetLight"),
        node(u"PrintAllPo", u"ポイント総合印刷", u"Print", u"mnuPrintAllPo"),
        node(u"PrintSubPo", u"ポイント詳細印刷", u"Print", u"mnuPrintSubPo"),
        node(u"PrintSei", u"成績一覧表印刷", u"Print", u"mnuPrintSei"),
        node(u"PrintQRank", u"資格級ﾗﾝｷﾝｸﾞ印刷", u"Print", u"mnuQRank"),
        node(u"DataInit", u"データ初期化", u"Data", u"mnuDataInit"),
        node(u"DataInport", u"SCMSYS・CSV取込", u"Data", u"mnuDataInport"),
        node(u"DataExport", u"基本情報入出力", u"Data", u"mnuDataExport"),
        node(u"DataSysCopy", u"ｼｽﾃﾑ間転送[複製作成]", u"Data", u"mnuDataSysCopy"),
        node(u"DataSysRest", u"ｼｽﾃﾑ間転送[復元]", u"Data", u"mnuDataSysRest"),
        node(u"DataStd", u"標準記録突破者出力", u"Data", u"mnuDataStd"),
        node(u"DataJPNSYS", u"JPNSYS報告書作成", u"Data", u"mnuDataJPNSYS"),
        node(u"DataTeam", u"所属別結果出力", u"Data", u"mnuPrintTeam"),
        node(u"DataQRank", u"資格級設定", u"Data", u"mnuSetQ"),
    };
}

}  // namespace

const std::vector<MenuDef>& mainMenuTable() {
    // Built on the first call only; a local static is initialised by one thread while others wait.
    // The table never changes afterwards, so callers may hold references to its entries while the
    // program runs.
    static const std::vector<MenuDef> table = buildMenus();
    return table;
}

const std::vector<TreeNodeDef>& treeMenuTable() {
    static const std::vector<TreeNodeDef> table = buildTree();
    return table;
}

const QStringList& meetMenuNames() {
    // The four menus left out, mnuMenu, mnuWindow, mnuLocalSet and mnuHelp, are not tied to an
    // open meet. A new menu that works on meet data has to be added here too. The order differs
    // from the menu bar's, with data before print, so this serves as a set of names, not of
    // positions.
    static const QStringList names = {
        QStringLiteral("mnuEdit"), QStringLiteral("mnuView"), QStringLiteral("mnuSet"),
        QStringLiteral("mnuMas"),  QStringLiteral("mnuKSet"), QStringLiteral("mnuData"),
        QStringLiteral("mnuPrint")};
    return names;
}
