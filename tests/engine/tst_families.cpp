#include "support/binary128.h"
#include "support/testsupport.h"

#include "engine/Families.h"

// The function families in binary128, the precision of the shadow that
// measures the double's rounding. Expected values were worked to 40 digits
// outside this program (square roots, logarithms and powers in decimal, the
// roots of RATE and IRR by Newton's method); arguments are read
// from their decimal texts, as the parser reads typed numbers.
class FamiliesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the _data slot of the same name plus _data: the _data slot
    // fills a table of rows, and the plain slot runs once per row, taking its columns with QFETCH.
    void toBinary128Precision_data();
    void toBinary128Precision();
    void failInBothPrecisions_data();
    void failInBothPrecisions();
    // A name that none of the three families claims must come back unhandled.
    void otherNamesAreLeftToTheNextFamily();
    void randomNumbersInBinary128();
};

namespace {

// The families in the order the function library tries them.
template <typename Real>
Real RunFamilies(const QString& name, const QList<Real>& arguments, bool& ok, bool& handled)
{
    using Family = Real (*)(const QString&, const QList<Real>&, bool&, bool&);
    // The order decides which family wins a name that more than one could match: the loop stops at
    // the first one that sets handled.
    const Family families[] = {&FinancialFunction<Real>, &StatisticsFunction<Real>, &GDTFunction<Real>};
    for (const Family family : families) {
        // Every family receives the same ok and handled references. The loop does not reset
        // handled between calls, so each family's own write to it decides whether the loop stops.
        const Real value = family(name, arguments, ok, handled);
        if (handled)
            return value;
    }
    // Reached only when no family set handled; the caller then sees 0 and whatever the last family
    // left in ok and handled.
    return 0;
}

// Rounds each binary128 reading to the nearest double, so the double run uses the same parsed
// arguments instead of parsing the decimal texts a second time.
QList<double> ToDouble(const QList<Quad>& values)
{
    QList<double> narrow;
    for (const Quad& value : values)
        narrow.append(double(value));
    return narrow;
}

// Binary128 rounds by 2^-113, some 1e-34: a few steps of it stay below this.
constexpr double Binary128Tolerance = 1e-30;

} // namespace

void FamiliesTest::toBinary128Precision_data()
{
    // Arguments and the expected value stay text here, so each is read at full binary128 precision
    // rather than first being rounded to a double literal.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    // 0 where binary128 holds the answer exactly.
    QTest::addColumn<double>("relativeTolerance");

    // sqrt(1/2): the mean 1e15 + 0.5 and the deviations are exact.
    QTest::newRow("STDEV of neighbours near 1e15") << "STDEV" << QStringList{"1000000000000000", "1000000000000001"} << "0.70710678118654752440084436210484903928483593768847" << Binary128Tolerance;
    // The mean is 1e16 + 2 and the deviations are -2 and +2. Their squares sum to 8, and dividing
    // by n - 1 = 1 gives 8 exactly.
    QTest::newRow("VARIANCE of values 4 apart near 1e16") << "VARIANCE" << QStringList{"10000000000000000", "10000000000000004"} << "8" << 0.0;
    // 1702000000123457 - 1702000000123456 = 1, exact in binary128.
    QTest::newRow("RANGE of neighbours near 1.7e15") << "RANGE" << QStringList{"1702000000123456", "1702000000123457"} << "1" << 0.0;
    // A double rounds 2^53 + 1 to 2^53; binary128 keeps it.
    QTest::newRow("SUM past 2^53") << "SUM" << QStringList{"9007199254740993", "-9007199254740992"} << "1" << 0.0;
    // None of 0.1, 0.2 or 0.4 is exact in binary2, so even the sum 0.7 needs a tolerance.
    QTest::newRow("SUM of decimals") << "SUM" << QStringList{"0.1", "0.2", "0.4"} << "0.7" << Binary128Tolerance;
    // 0.7 / 3 = 0.2333..., a repeating value that binary128 can only round.
    QTest::newRow("AVG of decimals") << "AVG" << QStringList{"0.1", "0.2", "0.4"} << "0.23333333333333333333333333333333333333333333333333" << Binary128Tolerance;
    // Position 0.1 * 3 between 1 and 2.
    QTest::newRow("PERCENTILE beside a value of 1e16") << "PERCENTILE" << QStringList{"10", "1", "2", "3", "1e16"} << "1.3" << Binary128Tolerance;
    // The mean is 2 and the squared deviations are 1, 0 and 1. That sum of 2, divided by n = 3 for
    // the population, gives a variance of 2/3.
    QTest::newRow("STDEVP of 1, 2, 3 is sqrt(2/3)") << "STDEVP" << QStringList{"1", "2", "3"} << "0.81649658092772603273242802490196379732198249355222" << Binary128Tolerance;
    // 2 * 3 * 5 = 30, so the geometric mean of three values is 30^(1/3), about 3.107.
    QTest::newRow("GEOMEAN is the cube root of 30") << "GEOMEAN" << QStringList{"2", "3", "5"} << "3.1072325059538588668776624275223863628549" << Binary128Tolerance;
    // 3 / (1 + 1/2 + 1/4) = 3 / (7/4) = 12/7.
    QTest::newRow("HARMEAN is 12/7") << "HARMEAN" << QStringList{"1", "2", "4"} << "1.7142857142857142857142857142857142857143" << Binary128Tolerance;
    // (9 + 16) / 2 = 12.5, and its square root is about 3.5355.
    QTest::newRow("RMS is sqrt(12.5)") << "RMS" << QStringList{"3", "4"} << "3.5355339059327376220042218105242451964241" << Binary128Tolerance;
    QTest::newRow("SKEW right-tailed") << "SKEW" << QStringList{"1", "2", "3", "10"} << "1.7636326148038882307020445337882418022150" << Binary128Tolerance;
    QTest::newRow("KURTOSIS flat") << "KURTOSIS" << QStringList{"3", "4", "5", "2", "3", "4", "5", "6", "4", "7"} << "-0.15179963720841421888425675460649842472070" << Binary128Tolerance;

    // 100 * 1.05^10, a terminating decimal.
    QTest::newRow("FV of a deposit") << "FV" << QStringList{"0.05", "10", "100"} << "162.889462677744140625" << Binary128Tolerance;
    QTest::newRow("PV with deposits") << "PV" << QStringList{"0.04", "8", "5000", "200"} << "2306.9020500198404321222076420976181427890" << Binary128Tolerance;
    // The same call appears in the double table with the expected value 1798.6515754582572; here
    // it is carried to 40 digits.
    QTest::newRow("PMT 30-year mortgage") << "PMT" << QStringList{"0.005", "360", "300000"} << "1798.6515754582571837743837310534277451110" << Binary128Tolerance;
    QTest::newRow("NPER repaid in full") << "NPER" << QStringList{"0.005", "600", "25000"} << "46.839680564951384948689239620496762983810" << Binary128Tolerance;
    QTest::newRow("COMPOUND monthly for ten years") << "COMPOUND" << QStringList{"1000", "0.05", "12", "10"} << "1647.0094976902830341856736543062801395040" << Binary128Tolerance;
    QTest::newRow("APR quarterly") << "APR" << QStringList{"0.05", "4"} << "0.049088937716157082973055590522486855857920" << Binary128Tolerance;
    QTest::newRow("CAGR doubling in five years") << "CAGR" << QStringList{"100", "200", "5"} << "0.14869835499703500679862694677792758944390" << Binary128Tolerance;
    QTest::newRow("NPV first flow undiscounted") << "NPV" << QStringList{"0.1", "-1000", "300", "400", "500"} << "-21.036814425244177310293012772351615326820" << Binary128Tolerance;
    // The double's search stops within 1e-10 of a zero payment difference,
    // some 1e-14 off the root: binary128 must carry it on.
    QTest::newRow("RATE near half a percent") << "RATE" << QStringList{"60", "483.32", "25000"} << "0.0049999972590145100229790273388227374890680" << Binary128Tolerance;
    QTest::newRow("RATE down to a balance") << "RATE" << QStringList{"120", "150", "10000", "2000"} << "0.011981522380679748252790887639962753185120" << Binary128Tolerance;
    QTest::newRow("IRR converging from the first start") << "IRR" << QStringList{"-1000", "300", "400", "500"} << "0.088963394693349935317765679686868942760830" << Binary128Tolerance;
    QTest::newRow("IRR of rising returns") << "IRR" << QStringList{"-100", "30", "35", "40", "45"} << "0.17093686339499113347213681554544401857070" << Binary128Tolerance;
    // -100 + 1 / (1 + x) = 0 only at x = -0.99, which only the scan finds.
    QTest::newRow("IRR found only by the scan") << "IRR" << QStringList{"-100", "1"} << "-0.99" << Binary128Tolerance;
    // -100 + 230 / (1 + x) - 132 / (1 + x)^2 is 0 at 0.1 and at 0.2: the
    // shadow stays on the root the double found.
    QTest::newRow("IRR of two roots keeps the double's") << "IRR" << QStringList{"-100", "230", "-132"} << "0.1" << Binary128Tolerance;

    // 0.003^2 + 0.002^2 = 1.3e-5. Its square root is about 0.0036056, and doubling gives
    // 0.0072111.
    QTest::newRow("POSITION is 2 sqrt(dx^2 + dy^2)") << "POSITION" << QStringList{"0.003", "0.002"} << "0.0072111025509279785862384425349409918925030" << Binary128Tolerance;
    // 9e-6 + 4e-6 + 16e-6 = 2.9e-5. Its square root is about 0.0053852, and doubling gives
    // 0.0107703.
    QTest::newRow("POSITION3D") << "POSITION3D" << QStringList{"0.003", "0.002", "0.004"} << "0.010770329614269008062501420983080659112590" << Binary128Tolerance;
    // 0.010 / 0.015 = 2/3, expressed as a percentage: 66.67.
    QTest::newRow("POSITIONUTIL in percent") << "POSITIONUTIL" << QStringList{"0.010", "0.015"} << "66.666666666666666666666666666666666666667" << Binary128Tolerance;
    // 0.332 - 0.3125 = 0.0195, and half of it is 0.00975.
    QTest::newRow("FIXEDFASTENER halves the clearance") << "FIXEDFASTENER" << QStringList{"0.332", "0.3125"} << "0.00975" << Binary128Tolerance;
}

void FamiliesTest::toBinary128Precision()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QFETCH(double, relativeTolerance);
    bool ok = false;
    bool handled = false;
    // The argument texts are read straight into binary128, so 9007199254740993 keeps the final
    // unit that a double would round away.
    const Quad value = RunFamilies(name, TestSupport::ReadBinary128(arguments), ok, handled);
    QVERIFY(handled);
    QVERIFY(ok);
    Quad exact = 0;
    // A text that QuadMath::Read cannot take fails the row, rather than leaving the comparison
    // against an exact value of 0.
    QVERIFY(QuadMath::Read(expected, exact));
    // With a tolerance of 0, only a relative error of exactly 0 passes. The message prints the
    // value with TestSupport::Digits so that every binary128 digit is visible.
    QVERIFY2(TestSupport::RelativeError(value, exact) <= relativeTolerance,
             qPrintable(QStringLiteral("%1(%2) = %3, expected %4")
                            .arg(name, arguments.join(QStringLiteral(", ")), TestSupport::Digits(value), expected)));
}

void FamiliesTest::failInBothPrecisions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("FV with 2 arguments") << "FV" << QStringList{"0.05", "10"};
    QTest::newRow("PMT negative present value") << "PMT" << QStringList{"0.005", "360", "-300000"};
    QTest::newRow("NPER payment below the interest") << "NPER" << QStringList{"0.01", "100", "20000"};
    QTest::newRow("RATE negative payment") << "RATE" << QStringList{"60", "-483.32", "25000"};
    // Nothing borrowed, nothing owed: no rate makes the payment 100.
    QTest::newRow("RATE without a root after the full scan") << "RATE" << QStringList{"12", "100", "0"};
    QTest::newRow("IRR without an outflow") << "IRR" << QStringList{"100", "200"};
    QTest::newRow("IRR without a root after the full scan") << "IRR" << QStringList{"-1", "1", "-1"};
    QTest::newRow("STDEV of one value") << "STDEV" << QStringList{"5"};
    QTest::newRow("MODE of distinct values") << "MODE" << QStringList{"1", "2", "3"};
    QTest::newRow("GEOMEAN of a zero") << "GEOMEAN" << QStringList{"1", "0", "4"};
    QTest::newRow("QUARTILE 1.5") << "QUARTILE" << QStringList{"1.5", "1", "2"};
    QTest::newRow("RANDINT upside down") << "RANDINT" << QStringList{"6", "1"};
    QTest::newRow("POSITION with 3 arguments") << "POSITION" << QStringList{"3", "4", "5"};
    QTest::newRow("VCINTERNAL tolerance above the size") << "VCINTERNAL" << QStringList{"0.008", "0.5"};
}

// ok starts true and handled starts false, so a pass needs the family to write both flags: to
// claim the name and to report the failure.
void FamiliesTest::failInBothPrecisions()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    // Read once, so the Quad run and the double run both start from the same readings.
    const QList<Quad> wide = TestSupport::ReadBinary128(arguments);
    bool ok = true;
    bool handled = false;
    QCOMPARE(RunFamilies(name, wide, ok, handled), Quad(0));
    QVERIFY(handled);
    QVERIFY(!ok);
    // The first run leaves ok false and handled true. Without resetting them, the second run's
    // checks could pass on those leftover values.
    ok = true;
    handled = false;
    QCOMPARE(RunFamilies(name, ToDouble(wide), ok, handled), 0.0);
    QVERIFY(handled);
    QVERIFY(!ok);
}

void FamiliesTest::otherNamesAreLeftToTheNextFamily()
{
    bool ok = false;
    bool handled = true;
    // SQRT belongs to none of the three families, so RunFamilies falls through to its 0. handled
    // starts true, so a family must clear it.
    QCOMPARE(RunFamilies(QStringLiteral("SQRT"), QList<Quad>{4}, ok, handled), Quad(0));
    QVERIFY(!handled);
}

// The parser takes a random number's double as its shadow, but a call in
// binary128 must still answer within the range.
void FamiliesTest::randomNumbersInBinary128()
{
    bool ok = false;
    bool handled = false;
    const Quad unit = RunFamilies(QStringLiteral("RANDOM"), QList<Quad>{}, ok, handled);
    QVERIFY(handled && ok);
    // RANDOM must lie in [0, 1): 0 is allowed and 1 is not.
    QVERIFY(unit >= 0 && unit < 1);
    const Quad die = RunFamilies(QStringLiteral("RANDINT"), QList<Quad>{1, 6}, ok, handled);
    QVERIFY(handled && ok);
    QVERIFY(die >= 1 && die <= 6);
    // The die value must be a whole number, which is shown by it equalling its own rounding, as
    // well as lying within 1 to 6.
    QCOMPARE(die, round(die));
}

SUMVELLE_TEST_MAIN(FamiliesTest)
#include "tst_families.moc"
