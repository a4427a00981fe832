#pragma once
// Acts once, at the first moment a job of this process lets the window repaint
// (letWindowEventsRun) when `ready` holds: another terminal's step at a chosen point of
// a job. It keeps one posted event waiting, which each repaint delivers, until it acted.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

class AtARepaint final : public QObject {
public:
    AtARepaint(std::function<bool()> ready, std::function<void()> act) : m_ready(std::move(ready)), m_act(std::move(act)) {
        post();
    }
    bool acted() const { return m_acted; }

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        if (m_ready()) {
            m_acted = true;
            m_act();
        } else {
            post();
        }
        return true;
    }

private:
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    std::function<bool()> m_ready;
    std::function<void()> m_act;
    bool m_acted = false;
};
