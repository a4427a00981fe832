/*
 * Builds the texts that callers read from the listed events and finds the open list window by its
 * form name.
 */
#include "shell/IProgrammeList.h"

#include "shell/AppGlobals.h"
#include "shell/frmMain.h"

QString ProgrammeListEvent::heading(bool classUse) const {
    QString heading;
    // Columns 1 to 5, each after a blank; a column the row lacks still adds its blank.
    for (int c = kListEventNumber; c <= kListRound; ++c) heading += u' ' + text(c);
    if (classUse) heading += u' ' + text(kListClass);
    return heading;
}

QString ProgrammeListEvent::round() const {
    QString r = text(kListRound);
    while (r.endsWith(u' ')) r.chop(1);
    return r;
}

QStringList IProgrammeList::selectedRoundWords() const {
    QStringList words;
    for (const ProgrammeListEvent& e : selectedEvents()) words << e.text(kListRound);
    return words;
}

QString IProgrammeList::currentRoundWord() const {
    const auto current = currentEvent();
    return current ? current->text(kListRound) : QString();
}

IProgrammeList* openProgrammeList() {
    if (!glMainForm) return nullptr;
    // A null form casts to nullptr, as does one that is no programme list.
    return dynamic_cast<IProgrammeList*>(glMainForm->findForm(QStringLiteral("frmKSetGame")));
}
