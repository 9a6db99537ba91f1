#pragma once
#include <QComboBox>

namespace quireline {

/// The zoom list of the preview window's toolbar: an editable list of zooms whose edit field
/// is the zoom box. The box takes digits only; Enter there, or an entry chosen from the list,
/// is a zoom choice.
class ZoomList : public QComboBox {
    Q_OBJECT
public:
    explicit ZoomList(QWidget* parent = nullptr);

    /// The entries "200%" to "25%" and the fitted views in the current language; the text
    /// shown stays.
    void fill();
    /// Shows a zoom's text: selects the first entry that begins with it, or writes it in the box.
    void showZoomText(const QString& text);
    /// The text of the fitted views in the current language.
    static QString pageWidthText();
    static QString wholePageText();
    static QString twoPagesText();

signals:
    /// An entry was chosen, or Enter was pressed in the box; `text` is what the box shows.
    void choiceMade(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quireline
