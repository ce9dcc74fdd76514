#pragma once
// The three-page fixture document, active, as the page view sees it.
#include "formmodel/document/formuldata.h"

#include <QImage>

#include <memory>

inline std::unique_ptr<orv::TFormulData> loadThreePages() {
    auto d = std::make_unique<orv::TFormulData>();
    d->AddFromFile(QStringLiteral(FIXTURE_DIR "/three_pages.dig"), 1);
    d->SetActive(true);
    return d;
}

// Whether any pixel of the rectangle is darker than mid grey.
inline bool hasInk(const QImage& img, const QRect& r) {
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                return true;
    return false;
}
