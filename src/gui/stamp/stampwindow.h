#pragma once
// "Поставить печать на PDF": a document's pages with the seal on them as it will be stamped, the
// seal dragged into place (or put there by numbers), the pages chosen by check boxes or a range,
// the ink and the natural variation, and "Сохранить как…" that stamps in the background with its
// progress and "Стоп". The last place is remembered per paper size. The stamping itself is the
// command line's (src/stamp); this window only gathers what to ask of it.

#include "document/sealdocument.h"
#include "stamp/pdfpreview.h"
#include "stamp/pdfstamp.h"
#include "widgets/backgroundjob.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QScrollArea;

namespace velunor {

class StampPageView;

class StampWindow : public QDialog {
    Q_OBJECT
public:
    StampWindow(const SealDocument &document, QWidget *parent = nullptr);
    ~StampWindow() override;

    // Opens a document to stamp; false (with the reason shown) when it cannot be shown.
    bool openDocument(const QString &path);
    // Stamps the document into path in the background.
    void saveTo(const QString &path);
    BackgroundJob &job() { return m_job; }

    // What the window would ask of the stamper now.
    StampRequest request(const QString &output) const;
    int currentPage() const { return m_page; }
    void showPage(int index);
    StampPageView *pageView() const { return m_view; }
    QLineEdit *pagesEdit() const { return m_pagesText; }
    QListWidget *pageList() const { return m_pageList; }
    const std::optional<StampOutcome> &lastOutcome() const { return m_outcome; }
    // The name "Сохранить как…" suggests: "NAME — с печатью.pdf" beside the document.
    QString suggestedName() const;

    // Questions to the user, replaceable (tests answer them without dialogs).
    std::function<std::optional<QString>(const QString &file, bool again)> askPassword;
    std::function<bool(const QString &file)> confirmSigned;
    std::function<QString(const QString &suggested)> askSavePath;
    std::function<QString()> askOpenPath;

private:
    void buildControls();
    void openClicked();
    void saveClicked();
    void placementChanged();
    void markMoved(QPointF deltaMm);
    void pagesTextChanged();
    void pageChecked();
    void updateView();
    void rememberPlace() const;
    void recallPlace();
    MarkPlacement placement() const;
    QString paperKey() const;

    const SealDocument &m_document;
    std::optional<StampMark> m_mark;
    PdfPreview m_preview;
    BackgroundJob m_job;
    std::optional<StampOutcome> m_outcome;
    int m_page = 0;
    double m_pixelsPerMm = 2.5;
    QImage m_markPicture;
    bool m_syncingPages = false;

    StampPageView *m_view;
    QScrollArea *m_scroll;
    QLabel *m_fileLabel;
    QLabel *m_pageLabel;
    QLabel *m_status;
    QPushButton *m_previous;
    QPushButton *m_next;
    QLineEdit *m_pagesText;
    QListWidget *m_pageList;
    QComboBox *m_from;
    QDoubleSpinBox *m_x;
    QDoubleSpinBox *m_y;
    QDoubleSpinBox *m_rotate;
    QDoubleSpinBox *m_scale;
    QDoubleSpinBox *m_tilt;
    QDoubleSpinBox *m_shift;
    QSpinBox *m_seed;
    QDoubleSpinBox *m_opacity;
    QCheckBox *m_multiply;
    QSpinBox *m_flatten;
    QCheckBox *m_scanned;
    QPushButton *m_save;
};

} // namespace velunor
