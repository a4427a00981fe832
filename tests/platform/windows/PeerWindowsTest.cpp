/*
 * Exercises the window registry by adding a window, a second one inside it and a third beside it,
 * then retitling and removing them. The registry is one shared instance, so the test takes out
 * what it added and ends by checking that nothing is left at the top level.
 */
#include <gtest/gtest.h>

#include "platform/windows/PeerWindows.h"

namespace {

std::vector<QString> titles(const std::vector<PeerWindows::Window>& windows) {
    std::vector<QString> out;
    for (const auto& w : windows) out.push_back(w.title);
    return out;
}

TEST(PeerWindows, RegisterRetitleAndForgetWithInnerWindows) {
    PeerWindows& registry = PeerWindows::instance();
    const qint32 board = registry.add(QStringLiteral("電光表示"), 100);
    const qint32 panel = registry.add(QStringLiteral("panel"), 100, {}, board);
    const qint32 other = registry.add(QStringLiteral("other"), 200);
    EXPECT_NE(board, 0);
    EXPECT_NE(board, panel);

    registry.setTitle(board, QStringLiteral("電光表示 - 第1回"));
    ASSERT_TRUE(registry.window(board).has_value());
    EXPECT_EQ(registry.window(board)->title, QStringLiteral("電光表示 - 第1回"));
    EXPECT_EQ(registry.window(panel)->parent, board);
    EXPECT_EQ(titles(registry.children(board)), std::vector<QString>{QStringLiteral("panel")});

    registry.remove(board);
    EXPECT_FALSE(registry.window(board).has_value());
    EXPECT_FALSE(registry.window(panel).has_value());  // went with its window
    // Parent 0 stands for the top level. Both board and other were added without a parent, so with
    // board gone only other is listed.
    EXPECT_EQ(titles(registry.children(0)), std::vector<QString>{QStringLiteral("other")});
    registry.remove(other);
    EXPECT_TRUE(registry.children(0).empty());
}

}  // namespace
