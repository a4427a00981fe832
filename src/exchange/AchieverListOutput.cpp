/*
 * Holds the program's one current achiever list output, which callers fetch and
 * setAchieverListOutput replaces; the built-in default answers false to everything.
 */
#include "exchange/AchieverListOutput.h"

#include "common/ServiceSlot.h"

namespace {

// The program's own: the list and the file are not there yet.
class NoAchieverList final : public AchieverListOutput {
public:
    bool available() const override { return false; }
    bool print(QWidget*, bool, const AchieverListParameters&) override { return false; }
    bool writeTextFile(const QString&, const AchieverListParameters&) override { return false; }
};

ServiceSlot<AchieverListOutput>& slot() {
    // Must be constructed before the slot, which is given a reference to it.
    static NoAchieverList own;
    static ServiceSlot<AchieverListOutput> s(own);
    return s;
}

}  // namespace

AchieverListOutput& achieverListOutput() { return slot().get(); }

AchieverListOutput* setAchieverListOutput(AchieverListOutput* output) { return slot().install(output); }
