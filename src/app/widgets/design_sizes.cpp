/*
 * Turns designed twip sizes into minimum pixel sizes for controls, so layouts keep their designed
 * proportions but grow where the platform's font needs more room. It also adds a small window's
 * default OK button and converts twip margins to pixels.
 */
#include "app/widgets/design_sizes.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

#include "app/messages.h"
#include "app/widgets/named_controls.h"

namespace brindle {

void applyDesignSizes(const DesignSizes& sizes)
{
    for (const DesignSize& d : sizes) {
        QWidget* c = d.control;
        const int width = pixelsAcross(d.twips.width());
        const int height = pixelsDown(d.twips.height());
        const auto* label = qobject_cast<QLabel*>(c);
        if (label && label->wordWrap()) {
            c->setMinimumWidth(width);
            // A wrapped label's height depends on its width, so heightForWidth at the designed
            // width gives the height its wrapped text needs.
            c->setMinimumHeight(std::max(height, label->heightForWidth(width)));
        } else {
            const QSize hint = c->sizeHint();
            // Each side is taken separately: for example, a designed width above the hint with a
            // hint height above the designed one keeps the designed width and the hint's height.
            c->setMinimumSize(std::max(width, hint.width()), std::max(height, hint.height()));
        }
    }
}

QPushButton* addOkButton(QWidget* window, DesignSizes& sizes)
{
    QPushButton* ok = namedButton(window, "okButton", msgOk);
    ok->setDefault(true);
    ok->setFocus();
    sizes.push_back({ok, QSize(1215, 375)});
    return ok;
}

QMargins marginsFromTwips(int left, int top, int right, int bottom)
{
    return QMargins(pixelsAcross(left), pixelsDown(top), pixelsAcross(right), pixelsDown(bottom));
}

}  // namespace brindle
