#pragma once
// What the competition print tests share: a stand-in programme list whose selection a
// test sets, and the print parameters put back afterwards.
#include <QStringList>
#include <vector>

#include "report/PrintParameters.h"
#include "shell/IProgrammeList.h"

class SelectedEventsList : public IProgrammeList {
public:
    std::vector<int> selected;  // UIDs, in list order
    int eventCount() const override { return int(selected.size()); }
    std::vector<ProgrammeListEvent> selectedEvents() const override {
        std::vector<ProgrammeListEvent> events;
        int index = 0;
        for (int uid : selected) events.push_back({++index, QStringList{QString::number(uid)}});
        return events;
    }
    std::optional<ProgrammeListEvent> currentEvent() const override { return std::nullopt; }
    void setEventText(int, int, const QString&) override {}
};

// Keeps the program's print parameters for the test's lifetime.
class SavedPrintParameters {
public:
    SavedPrintParameters() : m_saved(gPrintParameters) {}
    ~SavedPrintParameters() { gPrintParameters = m_saved; }
    SavedPrintParameters(const SavedPrintParameters&) = delete;
    SavedPrintParameters& operator=(const SavedPrintParameters&) = delete;

private:
    PrintParameters m_saved;
};
