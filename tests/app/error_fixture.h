#pragma once
// Pins everything the error text depends on (clock, machine, locale) and
// captures what reportError reports.

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include "app/error.h"

namespace brindle::test {

class ErrorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFacts_ = errorHeaderFacts();
        savedLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ErrorHeaderFacts& f = errorHeaderFacts();
        f.now = [] { return QDateTime(QDate(2016, 5, 9), QTime(14, 3, 7)); };
        f.computerName = [] { return QStringLiteral("TESTPC"); };
        f.appName = QStringLiteral("Brindle");
        f.version = QString();  // the built version
        f.dataAccessVersion = QStringLiteral("?");
        savedError() = SavedError{};
        setErrorSink([this](const QString& text) { reports << text; });
    }
    void TearDown() override
    {
        setErrorSink(nullptr);
        savedError() = SavedError{};
        errorHeaderFacts() = savedFacts_;
        QLocale::setDefault(savedLocale_);
    }

    QStringList reports;

private:
    ErrorHeaderFacts savedFacts_;
    QLocale savedLocale_;
};

// A call-stack line is padded with "-" to this width.
inline QString dashesTo100(const QString& text)
{
    return text + QString(100 - text.size(), QLatin1Char('-'));
}

}  // namespace brindle::test
