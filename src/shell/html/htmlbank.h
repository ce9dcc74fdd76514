#pragma once
// THTMLBank: one text divided into sections. A line "#NAME" opens the
// section NAME (upper-cased), "#END" only closes; a section's text is the
// lines up to the next "#" line, joined by line feeds, leading empty lines
// dropped. Listeners hear of every change of the text.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace orv {

class THTMLBank {
public:
    using Listener = std::function<void(THTMLBank* sender)>;

    ~THTMLBank();

    const QStringList& Text() const { return FText; }
    // Same text: no notification.
    void SetText(const QStringList& lines);
    void Clear();
    QString GetSection(const QString& name) const;
    bool HasSection(const QString& name) const;

    // A token for RemoveChangeEvent; the same listener may be added twice.
    int AddChangeEvent(Listener listener);
    void RemoveChangeEvent(int token);
    // Told once when the bank goes, so holders can forget it.
    int AddFreeNotification(std::function<void()> onFree);
    void RemoveFreeNotification(int token);

private:
    void index();
    void notify();

    QStringList FText;
    std::map<QString, int> FSections; // upper-cased name -> opening line
    std::vector<std::pair<int, Listener>> FListeners;
    std::vector<std::pair<int, std::function<void()>>> FFreeListeners;
    int FNextToken = 1;
};

} // namespace orv
