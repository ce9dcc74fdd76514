#pragma once
// THtmlLabel: an HTML view used as a rich label. It shows a caption set by
// code or a section of its THTMLBank, follows "#:SECTION", "help:SECTION"
// and "back" links, and keeps the sections it left with their scroll
// positions. TForm_HTMLWindow is the one floating window that shows a
// section of a bank on request (ShowHTMLBankWindow).
#include <QString>
#include <QWidget>

#include <vector>

namespace orv {

class HtmlView;
class THTMLBank;

class THtmlLabel : public QWidget {
    Q_OBJECT
public:
    explicit THtmlLabel(QWidget* parent = nullptr);
    ~THtmlLabel() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& html);
    QString SectionName() const { return m_section; }
    void SetSectionName(const QString& name);
    THTMLBank* HTMLBank() const { return m_bank; }
    void SetHTMLBank(THTMLBank* bank);
    void UpdateCaption();
    void GoBack();
    void AddToHistory(const QString& sectionName);
    int HistoryListIndex() const { return m_historyIndex; }
    int HistoryCount() const { return int(m_history.size()); }
    // The link rules without a click.
    bool FollowLink(const QString& url);
    HtmlView* Viewer() const { return m_view; }

    static QString NotAvailableText();

private:
    void leaveBank();

    HtmlView* m_view = nullptr;
    QString m_caption;
    QString m_section;
    THTMLBank* m_bank = nullptr;
    int m_changeToken = 0;
    int m_freeToken = 0;
    struct HistoryRec {
        QString section;
        int vertPos = 0;
    };
    std::vector<HistoryRec> m_history;
    int m_historyIndex = -1;
};

class TForm_HTMLWindow : public QWidget {
    Q_OBJECT
public:
    explicit TForm_HTMLWindow(QWidget* parent = nullptr);
    THtmlLabel* HTMLView() const { return m_view; }

private:
    THtmlLabel* m_view;
};

// The single help window, made on first use and kept to the end.
TForm_HTMLWindow* Form_HTMLWindow();
void ShowHTMLBankWindow(QObject* sender, THTMLBank* bank, const QString& sectionName);

} // namespace orv
