/*
 * Sets each caption's widget, found by object name under the page, to its text in the chosen
 * language.
 */
#include "pagebase/channelpage_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

void applyCaptions(QWidget* page, const QList<Caption>& captions, bool chinese)
{
    for (const Caption& caption : captions) {
        QWidget* widget = page->findChild<QWidget*>(QLatin1String(caption.objectName));
        const QString text = caption.text.in(chinese);
        // A name that matches no widget gives null, which fails every cast, so nothing is set.
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(text);
    }
}
