/*
 * Holds a text as lines together with an index from upper-cased section name to the line that
 * opens it. A changed text is stored and indexed before the listeners run, so a listener can
 * already read the new sections from its sender. Change and free listeners draw on one token
 * counter, so the two kinds get different numbers.
 */
#include "shell/html/htmlbank.h"

namespace orv {

THTMLBank::~THTMLBank()
{
    // Works on a copy, so a callback may call RemoveFreeNotification without breaking the loop.
    const auto listeners = FFreeListeners;
    for (const auto& [token, onFree] : listeners)
        onFree();
}

void THTMLBank::index()
{
    FSections.clear();
    for (int i = 0; i < FText.size(); ++i) {
        const QString& line = FText[i];
        if (!line.startsWith(u'#'))
            continue;
        const QString name = line.mid(1).toUpper();
        if (name == QLatin1String("END"))
            continue;
        FSections.emplace(name, i); // a repeated name keeps its first line
    }
}

void THTMLBank::notify()
{
    for (const auto& [token, listener] : FListeners)
        listener(this);
}

void THTMLBank::Clear()
{
    if (FText.isEmpty())
        return;
    FText.clear();
    FSections.clear();
    notify();
}

void THTMLBank::SetText(const QStringList& lines)
{
    if (lines == FText)
        return;
    FText = lines;
    index();
    notify();
}

bool THTMLBank::HasSection(const QString& name) const
{
    return FSections.count(name.toUpper()) > 0;
}

QString THTMLBank::GetSection(const QString& name) const
{
    const auto it = FSections.find(name.toUpper());
    if (it == FSections.end())
        return {};
    QString text;
    for (int i = it->second + 1; i < FText.size(); ++i) {
        const QString& line = FText[i];
        if (line.startsWith(u'#'))
            break;
        // No separator is added while text is still empty, which is how leading empty lines
        // vanish: the lines "", "x", "", "y" give "x", an empty line and "y".
        if (!text.isEmpty())
            text += u'\n';
        text += line;
    }
    return text;
}

int THTMLBank::AddChangeEvent(Listener listener)
{
    FListeners.emplace_back(FNextToken, std::move(listener));
    return FNextToken++;
}

void THTMLBank::RemoveChangeEvent(int token)
{
    for (auto it = FListeners.begin(); it != FListeners.end(); ++it)
        if (it->first == token) {
            FListeners.erase(it);
            return;
        }
}

int THTMLBank::AddFreeNotification(std::function<void()> onFree)
{
    FFreeListeners.emplace_back(FNextToken, std::move(onFree));
    return FNextToken++;
}

void THTMLBank::RemoveFreeNotification(int token)
{
    for (auto it = FFreeListeners.begin(); it != FFreeListeners.end(); ++it)
        if (it->first == token) {
            FFreeListeners.erase(it);
            return;
        }
}

} // namespace orv
