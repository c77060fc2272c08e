/*
 * Checks the GD&T function family of the main window against hand-worked inspection values, in
 * double and in the binary128 shadow. It also checks which inputs the family rejects and which
 * names it declines. RunGDTFunction reports through two out-flags: handled says whether the name
 * belongs to this family, and ok says whether the call succeeded. Failure rows expect handled set,
 * ok cleared and a value of exactly zero, while foreign names expect handled cleared. The last
 * group sends nested GD&T calls through the full expression parser, so the family is reached by
 * name from a typed line.
 */
#include "support/binary128.h"
#include "support/numbers.h"
#include "support/testsupport.h"

#include "engine/Families.h"
#include "pad/mainwindow.h"

#include <cmath>
#include <limits>

// The GD&T functions, with inspection values worked by hand: the diametral
// true position of deviations dx, dy is 2 * sqrt(dx^2 + dy^2).
class GDTTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void values_data();
    void values();
    void shadowFollowsTheTable_data();
    void shadowFollowsTheTable();
    void failures_data();
    void failures();
    void otherNamesAreLeftToTheNextFamily_data();
    void otherNamesAreLeftToTheNextFamily();

    void throughTheParser_data();
    void throughTheParser();

private:
    // Created once in initTestCase and shared by every data row of every slot, so no row may rely
    // on state left by an earlier one.
    std::unique_ptr<MainWindow> window;
};

namespace {

// Feeds the failure rows with an infinite deviation or size, which must be rejected rather than
// carried into a result.
constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

void GDTTest::initTestCase()
{
    window = TestSupport::createWindow();
}

void GDTTest::values_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<double>>("arguments");
    QTest::addColumn<double>("expected");

    // 2 * sqrt(9 + 16)
    QTest::newRow("POSITION of a 3-4-5 triangle") << "POSITION" << QList<double>{3, 4} << 10.0;
    // Lower case also gives 10, so names are matched without regard to case.
    QTest::newRow("position in lower case") << "position" << QList<double>{3, 4} << 10.0;
    // 2 * sqrt(13e-6)
    QTest::newRow("POSITION") << "POSITION" << QList<double>{.003, .002} << 0.00721110255092798;
    // Squaring hides the sign: (-.003)^2 + .002^2 is still 13e-6, so the result is unchanged.
    QTest::newRow("POSITION sign of a deviation does not matter") << "POSITION" << QList<double>{-.003, .002} << 0.00721110255092798;
    QTest::newRow("TRUEPOSITION") << "TRUEPOSITION" << QList<double>{.003, .002} << 0.00721110255092798;
    QTest::newRow("DIAMETRALDEV") << "DIAMETRALDEV" << QList<double>{.003, .002} << 0.00721110255092798;
    // Half the diametral value of the same deviations: sqrt(13e-6) = 0.0036056.
    QTest::newRow("RADIALDEV") << "RADIALDEV" << QList<double>{.003, .002} << 0.00360555127546399;
    QTest::newRow("POSITION without deviation") << "POSITION" << QList<double>{0, 0} << 0.0;
    // hypot keeps the squares of large deviations from overflowing: 2 * sqrt(2) * 1e200.
    QTest::newRow("POSITION of huge deviations") << "POSITION" << QList<double>{1e200, 1e200} << 2.8284271247461901e200;
    // 2 * sqrt(29e-6)
    QTest::newRow("POSITION3D") << "POSITION3D" << QList<double>{.003, .002, .004} << 0.010770329614269;
    // First argument minus second: 1.493 - 1.500 = -0.007, and the negative sign is kept.
    QTest::newRow("COORDDEV keeps the sign") << "COORDDEV" << QList<double>{1.493, 1.500} << -0.007;
    // The bonus is the distance from the second argument, |.493 - .500| = .007, so sizes on either
    // side of .500 give the same bonus.
    QTest::newRow("BONUSTOL below MMC") << "BONUSTOL" << QList<double>{.493, .500} << 0.007;
    QTest::newRow("BONUSTOL above MMC") << "BONUSTOL" << QList<double>{.507, .500} << 0.007;
    // Stated tolerance plus bonus: .008 + .007 = .015.
    QTest::newRow("TOTALTOL") << "TOTALTOL" << QList<double>{.008, .007} << 0.015;
    // BONUSTOL and TOTALTOL in one call: .008 + |.507 - .500| = .015, and the same for .493.
    QTest::newRow("POSITIONALLOW above MMC") << "POSITIONALLOW" << QList<double>{.008, .507, .500} << 0.015;
    QTest::newRow("POSITIONALLOW below MMC") << "POSITIONALLOW" << QList<double>{.008, .493, .500} << 0.015;
    QTest::newRow("ZEROTOLMMC") << "ZEROTOLMMC" << QList<double>{.510, .500} << 0.010;
    // Size minus tolerance: .500 - .008 = .492, while the external form adds, .500 + .008 = .508.
    QTest::newRow("VCINTERNAL") << "VCINTERNAL" << QList<double>{.500, .008} << 0.492;
    QTest::newRow("VCEXTERNAL") << "VCEXTERNAL" << QList<double>{.500, .008} << 0.508;
    // Swapped arguments still sum to .508, while the same swap makes VCINTERNAL fail, as the
    // failure rows show.
    QTest::newRow("VCEXTERNAL tolerance above the size") << "VCEXTERNAL" << QList<double>{.008, .500} << 0.508;
    // RCINTERNAL adds and RCEXTERNAL subtracts: .520 + .008 = .528 and .480 - .008 = .472.
    QTest::newRow("RCINTERNAL") << "RCINTERNAL" << QList<double>{.520, .008} << 0.528;
    QTest::newRow("RCEXTERNAL") << "RCEXTERNAL" << QList<double>{.480, .008} << 0.472;
    QTest::newRow("BOUNDARYINTERNAL") << "BOUNDARYINTERNAL" << QList<double>{.500, .010} << 0.490;
    // A tolerance equal to the size gives exactly zero and is still accepted; a tolerance above
    // the size is a failure row.
    QTest::newRow("BOUNDARYINTERNAL tolerance equal to the size") << "BOUNDARYINTERNAL" << QList<double>{.010, .010} << 0.0;
    QTest::newRow("BOUNDARYEXTERNAL") << "BOUNDARYEXTERNAL" << QList<double>{.500, .010} << 0.510;
    // Hole minus fastener: .332 - .3125 = .0195; FIXEDFASTENER gives half of that, .00975.
    QTest::newRow("FLOATINGFASTENER") << "FLOATINGFASTENER" << QList<double>{.332, .3125} << 0.0195;
    QTest::newRow("FLOATINGFASTENER without clearance") << "FLOATINGFASTENER" << QList<double>{.332, .332} << 0.0;
    QTest::newRow("FIXEDFASTENER is half the clearance") << "FIXEDFASTENER" << QList<double>{.332, .3125} << 0.00975;
    // Allowed minus actual: .008 - .010 = -.002 is out of tolerance, and .010 - .004 = .006 is
    // room left.
    QTest::newRow("POSITIONMARGIN out of tolerance") << "POSITIONMARGIN" << QList<double>{.008, .010} << -0.002;
    QTest::newRow("POSITIONMARGIN in tolerance") << "POSITIONMARGIN" << QList<double>{.010, .004} << 0.006;
    // Actual over allowed as a percentage: .010 / .015 * 100 = 66.67.
    QTest::newRow("POSITIONUTIL two thirds") << "POSITIONUTIL" << QList<double>{.010, .015} << 200.0 / 3.0;
    QTest::newRow("POSITIONUTIL of a perfect position") << "POSITIONUTIL" << QList<double>{0, .015} << 0.0;
}

void GDTTest::values()
{
    QFETCH(QString, name);
    QFETCH(QList<double>, arguments);
    QFETCH(double, expected);
    bool ok = false;
    bool handled = false;
    // ok starts false, so a call that never writes it cannot pass.
    const double value = window->RunGDTFunction(name, arguments, ok, handled);
    QVERIFY(handled);
    QVERIFY2(ok, qPrintable(TestSupport::DescribeCall(name, arguments) + QStringLiteral(" failed")));
    // The bound is 1e-13 times the larger of 1 and |expected|. It acts as an absolute bound for
    // small results like .0072 and as a relative bound for 2.83e200.
    QVERIFY2(std::abs(value - expected) <= 1e-13 * std::max(1.0, std::abs(expected)),
             qPrintable(QStringLiteral("%1 = %2, expected %3")
                            .arg(TestSupport::DescribeCall(name, arguments))
                            .arg(value, 0, 'g', 17)
                            .arg(expected, 0, 'g', 17)));
}

// The binary128 shadow takes the same steps and reaches the same values.
void GDTTest::shadowFollowsTheTable_data()
{
    // Reuses every row of values_data, so a row added there is checked in both precisions.
    values_data();
}

void GDTTest::shadowFollowsTheTable()
{
    QFETCH(QString, name);
    QFETCH(QList<double>, arguments);
    QFETCH(double, expected);
    // An empty string means GDTFunction<Quad> reached the expected value within 1e-13; otherwise
    // the string is the message reported.
    const QString mismatch = TestSupport::ShadowMismatch(&GDTFunction<Quad>, name, arguments, expected, 1e-13);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void GDTTest::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<double>>("arguments");

    // Argument counts are checked per name: POSITION takes exactly two, POSITION3D and
    // POSITIONALLOW three.
    QTest::newRow("POSITION with one argument") << "POSITION" << QList<double>{3};
    QTest::newRow("POSITION with three arguments") << "POSITION" << QList<double>{3, 4, 5};
    QTest::newRow("POSITION3D with two arguments") << "POSITION3D" << QList<double>{3, 4};
    QTest::newRow("RADIALDEV with no arguments") << "RADIALDEV" << QList<double>{};
    QTest::newRow("POSITIONALLOW with two arguments") << "POSITIONALLOW" << QList<double>{.008, .500};
    // Infinite and NaN inputs are rejected rather than propagated.
    QTest::newRow("POSITION of an infinite deviation") << "POSITION" << QList<double>{Infinity, 0};
    QTest::newRow("COORDDEV of NaN") << "COORDDEV" << QList<double>{std::nan(""), 1};
    QTest::newRow("BONUSTOL of an infinite size") << "BONUSTOL" << QList<double>{.5, -Infinity};

    // Negative stated tolerances and negative bonuses are rejected.
    QTest::newRow("TOTALTOL negative stated tolerance") << "TOTALTOL" << QList<double>{-.001, .002};
    QTest::newRow("TOTALTOL negative bonus") << "TOTALTOL" << QList<double>{.001, -.002};
    QTest::newRow("POSITIONALLOW negative stated tolerance") << "POSITIONALLOW" << QList<double>{-.008, .507, .500};

    // A virtual condition that would go below zero is rejected: .008 - .500 is negative.
    QTest::newRow("VCINTERNAL tolerance above the size") << "VCINTERNAL" << QList<double>{.008, .500};
    QTest::newRow("VCINTERNAL negative size") << "VCINTERNAL" << QList<double>{-.5, .008};
    QTest::newRow("VCINTERNAL negative tolerance") << "VCINTERNAL" << QList<double>{.5, -.008};
    QTest::newRow("VCEXTERNAL negative size") << "VCEXTERNAL" << QList<double>{-.5, .008};
    QTest::newRow("VCEXTERNAL negative tolerance") << "VCEXTERNAL" << QList<double>{.5, -.008};
    QTest::newRow("RCINTERNAL negative tolerance") << "RCINTERNAL" << QList<double>{.52, -.008};
    QTest::newRow("RCEXTERNAL tolerance above the size") << "RCEXTERNAL" << QList<double>{.008, .48};
    QTest::newRow("BOUNDARYINTERNAL tolerance above the size") << "BOUNDARYINTERNAL" << QList<double>{.008, .5};
    QTest::newRow("BOUNDARYEXTERNAL negative size") << "BOUNDARYEXTERNAL" << QList<double>{-.5, .01};
    // A fastener larger than its hole would give negative clearance, and the call fails.
    QTest::newRow("FLOATINGFASTENER fastener larger than the hole") << "FLOATINGFASTENER" << QList<double>{.3125, .332};
    QTest::newRow("FIXEDFASTENER fastener larger than the hole") << "FIXEDFASTENER" << QList<double>{.3125, .332};
    QTest::newRow("FIXEDFASTENER negative fastener") << "FIXEDFASTENER" << QList<double>{.332, -.3125};

    QTest::newRow("POSITIONMARGIN negative allowed position") << "POSITIONMARGIN" << QList<double>{-.001, .010};
    QTest::newRow("POSITIONMARGIN negative actual position") << "POSITIONMARGIN" << QList<double>{.008, -.010};
    // POSITIONUTIL divides actual by allowed, as the two-thirds row shows, so an allowed position
    // of zero is rejected.
    QTest::newRow("POSITIONUTIL nothing allowed") << "POSITIONUTIL" << QList<double>{.010, 0};
    QTest::newRow("POSITIONUTIL negative actual position") << "POSITIONUTIL" << QList<double>{-.010, .015};
}

void GDTTest::failures()
{
    QFETCH(QString, name);
    QFETCH(QList<double>, arguments);
    // ok starts true, the opposite of what is expected, so the check proves the call cleared it.
    bool ok = true;
    bool handled = false;
    const double value = window->RunGDTFunction(name, arguments, ok, handled);
    QVERIFY2(handled, "a failing call of a GD&T name is still the family's");
    QVERIFY2(!ok, qPrintable(TestSupport::DescribeCall(name, arguments) + QStringLiteral(" = %1").arg(value, 0, 'g', 17)));
    // A failing call returns exactly zero, never a partial result.
    QCOMPARE(value, 0.0);
}

void GDTTest::otherNamesAreLeftToTheNextFamily_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("built-in") << "SQRT";
    QTest::newRow("financial margin") << "MARGIN";
    QTest::newRow("statistics") << "RANGE";
    QTest::newRow("programmer") << "XOR";
    // POSITION2D is not taken as POSITION, so names are compared whole, not by prefix.
    QTest::newRow("near a GD&T name") << "POSITION2D";
}

void GDTTest::otherNamesAreLeftToTheNextFamily()
{
    QFETCH(QString, name);
    bool ok = false;
    // handled starts true, so the check proves the call cleared it for a name outside the family.
    bool handled = true;
    QCOMPARE(window->RunGDTFunction(name, {1, 2}, ok, handled), 0.0);
    QVERIFY(!handled);
}

void GDTTest::throughTheParser_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<double>("expected");
    QTest::newRow("POSITION") << "POSITION(.003, .002)" << true << 0.00721110255092798;
    // TOTALTOL(.008, BONUSTOL(.507, .500)) = .015, less POSITION(.003, .002) = .0072111, leaves
    // .0077889.
    QTest::newRow("within-tolerance check") << "POSITIONMARGIN(TOTALTOL(.008, BONUSTOL(.507, .500)), POSITION(.003, .002))"
                                            << true << 0.015 - 0.00721110255092798;
    QTest::newRow("wrong argument count") << "POSITION(3)" << false << 0.0;
    // A domain failure inside the family fails the whole line, just as a wrong argument count
    // does.
    QTest::newRow("domain failure") << "VCINTERNAL(.008, .500)" << false << 0.0;
}

void GDTTest::throughTheParser()
{
    QFETCH(QString, input);
    QFETCH(bool, succeeds);
    QFETCH(double, expected);
    // ok starts opposite to the expected outcome, so Eval must write it.
    bool ok = !succeeds;
    const double value = window->Eval(input, ok);
    QCOMPARE(ok, succeeds);
    // Failing lines are expected to yield 0; the bound here is absolute, not scaled.
    QVERIFY2(std::abs(value - expected) <= 1e-13, qPrintable(QString::number(value, 'g', 17)));
}

SUMVELLE_TEST_MAIN(GDTTest)
#include "tst_gdt.moc"
