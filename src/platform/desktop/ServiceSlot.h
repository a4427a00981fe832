#pragma once
// A program-wide service that tests can replace: the program's own implementation
// serves unless another one has been installed.
template <class Service>
class ServiceSlot {
public:
    explicit ServiceSlot(Service& own) : m_own(own) {}

    Service& get() const { return m_installed ? *m_installed : m_own; }

    // Installs a replacement (nullptr puts the program's own back); returns the previous one.
    Service* install(Service* service) {
        Service* previous = m_installed;
        m_installed = service;
        return previous;
    }

private:
    Service& m_own;
    Service* m_installed = nullptr;
};
