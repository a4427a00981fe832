#pragma once
// What the printed entry list per affiliation reads of the screen that lists the
// affiliations: the ticked affiliations, and for each, shown on the screen in turn,
// the swimmers and relay teams it holds that are not left out. The screen implements
// it; the report finds it through the form it was started from.
#include <QString>
#include <QtGlobal>
#include <vector>

class AffiliationEntrySource {
public:
    struct Affiliation {
        int row = 0;        // its row in the list
        qint32 number = 0;  // 所属番号
        QString name;       // 所属名 as listed
    };
    virtual ~AffiliationEntrySource() = default;
    // The ticked affiliations, in list order; empty when none is ticked.
    virtual std::vector<Affiliation> tickedAffiliations() const = 0;
    // Shows the affiliation of list row `row`: its swimmers and teams, as a click does.
    // False when they could not be read (the screen has said why): the lists then show
    // nothing of that affiliation and the report stops.
    virtual bool showAffiliation(int row) = 0;
    // Of the affiliation shown, the numbers of the swimmers and of the relay teams
    // that are not ticked as left out (対象外), in number order.
    virtual std::vector<qint32> includedSwimmers() const = 0;
    virtual std::vector<qint32> includedTeams() const = 0;
};
