#pragma once
// The checks the seeding and entry-list commands make on the programme list's selection
// before they open their screen. Each returns the refusal text, or an empty text when the screen
// may open.
#include <QString>
#include <QStringList>

// Preliminary seeding: at least one event selected, all of them 予選 or タイム決勝.
QString preliminarySeedingRefusal(const QStringList& selectedRoundWords);

// Final seeding: exactly one event selected, and the current event's round one that
// has a final seeding (予選, 準決勝, 決勝, Ａ決勝, Ｂ決勝).
QString finalSeedingRefusal(int selectedCount, const QString& currentRoundWord);

// Entry list: events in the list, and one of them chosen (the current event), whose
// entries the list shows.
QString entryListRefusal(int eventCount, bool eventChosen);
