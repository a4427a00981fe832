// The member bodies list: read-only, copied through the Edit menu, closed
// without a question.
#include <QClipboard>

#include "OrganisationScreenTest.h"
#include "setup/frmMasDantai2.h"

using frmMasDantai2Test = OrganisationScreenTest<frmMasDantai2>;

// The bodies are inserted as 13, 1 and must appear in number order, with the number kept as the
// row's item data. Typing into a locked cell has no effect.
TEST_F(frmMasDantai2Test, ShowsTheMemberBodiesLockedAndCopiesThem) {
    exec(QStringLiteral("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (13, '東京都'), (1, '北海道')"));
    openScreen();
    EXPECT_EQ(QStringLiteral("加盟団体名登録"), screen->windowTitle());
    ASSERT_EQ(2, grid().maxRows());  // no trailing blank row
    EXPECT_EQ((QStringList{"", "1", "北海道"}), gridRow(1, 2));
    EXPECT_EQ(13, grid().rowItemData(2));
    typeIntoCell(grid(), 2, 1, QStringLiteral("函館"));
    EXPECT_EQ(QStringLiteral("北海道"), grid().text(2, 1));
    EXPECT_FALSE(host.editMenu->mnuEditPaste()->isEnabled());
    EXPECT_TRUE(host.editMenu->mnuEditCopy()->isEnabled());

    // The whole row is selected through its header, so the copy must include the name as well as
    // the number.
    clickRowHeader(grid(), 2);
    host.editMenu->mnuEditCopy()->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("東京都")));
    EXPECT_TRUE(host.close(screen));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// With no entry row for new bodies, an empty table leaves the grid without rows.
TEST_F(frmMasDantai2Test, AnEmptyTableShowsNoRows) {
    openScreen();
    EXPECT_EQ(0, grid().maxRows());
}
