#pragma once
// TForm_WyborFormularza: the saved-returns browser. The upper list shows
// the taxpayers of the data folder's index, the lower one the data files
// of the chosen taxpayer, each with its own search box. TForm_ZapisFormularza
// asks for the name of a new data file.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;

namespace orv {

class TForm_WyborFormularza : public QDialog {
    Q_OBJECT
public:
    explicit TForm_WyborFormularza(QWidget* parent = nullptr);
    ~TForm_WyborFormularza() override;

    void SetRok(int year);
    int Rok() const { return m_rok; }
    void SetCzyImport(bool import);
    void SetIDPodatnika(const QString& key) { m_idPodatnika = key; }
    QString MainDir() const { return m_mainDir; }
    void SetMainDir(const QString& dir);
    void HideYearChoice();

    // Loads the lists as when the window is shown (rebuilding an index
    // without version), then preselects the taxpayer.
    void Prepare();
    void LoadTaxpayers();
    void SelectTaxpayer(int row);
    // The chosen data file: folder + relative path ("=" restored).
    QString FileName() const;
    QString SelectedTaxpayerKey() const;
    bool DowolnyPlik() const { return m_dowolny; }

    QLineEdit* TaxpayerSearch() const { return m_searchTaxpayer; }
    QLineEdit* FileSearch() const { return m_searchFile; }
    QListWidget* Taxpayers() const { return m_taxpayers; }
    QListWidget* Files() const { return m_files; }

    // "OK": false with a message when nothing usable is chosen.
    bool CheckChoice();
    void Rebuild(bool clear);
    void DeleteChosen();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void fillTaxpayers();
    void fillFiles();

    QLabel* m_dir = nullptr;
    QComboBox* m_year = nullptr;
    QLabel* m_yearLabel = nullptr;
    QLineEdit* m_searchTaxpayer = nullptr;
    QLineEdit* m_searchFile = nullptr;
    QListWidget* m_taxpayers = nullptr;
    QListWidget* m_files = nullptr;
    QSplitter* m_splitter = nullptr;
    QTimer* m_taxpayerTimer = nullptr;
    QTimer* m_fileTimer = nullptr;
    QStringList m_podatList; // key=display
    QStringList m_strings2;  // relative path=description
    QString m_mainDir;
    QString m_appName;
    QString m_idPodatnika;
    int m_rok = 2014;
    int m_saveVersion = 0;
    bool m_czyImport = false;
    bool m_dowolny = false;
    bool m_prepared = false;
};

// Runs the browser; empty when cancelled. *anyFile: "Dowolny plik" pressed.
QString ChooseSavedReturnFile(QWidget* owner, int year, bool importMode, bool* anyFile = nullptr);
// The taxpayer key remembered between two uses of the browser.
QString& LastChosenTaxpayer();

class TForm_ZapisFormularza : public QDialog {
    Q_OBJECT
public:
    explicit TForm_ZapisFormularza(QWidget* parent = nullptr);
    QLineEdit* e_Nazwa = nullptr;
    QRadioButton* rb_New = nullptr;
    QRadioButton* rb_Rename = nullptr;
    QLabel* l_Dir = nullptr;
    QLabel* l_Zapisz = nullptr;
    void accept() override;
};

// Name empty when cancelled; rename: "Zmień nazwę pliku" was chosen.
QString ShowSaveDialog(QWidget* window, const QString& defaultName, bool* rename, bool showChoice);

} // namespace orv
