// The selection file of the special-slot swimmers and teams.
#include <gtest/gtest.h>

#include "exchange/achievers/SelectionFile.h"

namespace {

// Checks the selection file's text form both ways, from numbers to lines and from lines back to
// picks.
TEST(SelectionFile, NumbersTakeZerosInFrontToSixDigits) {
    EXPECT_EQ(funZeroPad(7), QStringLiteral("000007"));
    EXPECT_EQ(funZeroPad(12345), QStringLiteral("012345"));
    EXPECT_EQ(funZeroPad(123456), QStringLiteral("123456"));
    // Padding never cuts: a seventh digit is kept.
    EXPECT_EQ(funZeroPad(1234567), QStringLiteral("1234567"));
}

TEST(SelectionFile, SwimmersComeFirstThenTeamsEachLineEndedByCrLf) {
    EXPECT_EQ(selectionFileBytes({{7, 12}, {3}}), QByteArray("S000007\r\nS000012\r\nT000003\r\n"));
    EXPECT_EQ(selectionFileBytes({}), QByteArray());
}

TEST(SelectionFile, OnlyLinesOfSevenCharactersWithALetterAndSixDigitsArePicks) {
    // CR LF, LF and CR each end a line, and the last line needs no end. Short, long, lower-case,
    // signed, blank-filled and non-digit lines are skipped without spoiling their neighbours.
    const SelectionPicks picks =
        readSelection(textfile::textOfBytes(
            "S000012\r\nT000003\nS12\r\nX000007\r\nS00000a\r\nS-00001\r\nS 00001\r\ns000001\r\nS0000123\rT000004\rT099999"));
    EXPECT_EQ(picks.swimmers, QList<qint32>{12});
    EXPECT_EQ(picks.teams, (QList<qint32>{3, 4, 99999}));
}

}  // namespace
