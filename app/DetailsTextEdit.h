// The details pane: a read-only text view whose copies are the details' plain text, without
// the characters that stand for the paths' icons.
#pragma once

#include <QTextEdit>

class DetailsTextEdit final : public QTextEdit
{
    Q_OBJECT
public:
    explicit DetailsTextEdit(QWidget* parent = nullptr);

    // The whole text as saved (DetailsText::plainText).
    [[nodiscard]] QString plainText() const;

protected:
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
};
