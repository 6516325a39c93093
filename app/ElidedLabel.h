// A one-line label that shortens its text in the middle when it has less room than the text
// needs, and asks for at most a share of its parent's width (call updateGeometry when the
// parent's width changes); the whole text is its tool tip.
#pragma once

#include <QLabel>

class ElidedLabel final : public QLabel
{
    Q_OBJECT
public:
    // widthShare: the largest part of the parent's width the label asks for (0 to 1).
    explicit ElidedLabel(double widthShare, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    [[nodiscard]] const QString& fullText() const { return _fullText; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    double _widthShare;
    QString _fullText;
};
