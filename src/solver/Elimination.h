#pragma once

// Gauss elimination with partial pivoting, written once over its number
// type: the linear solver reduces in doubles, and again in binary128 where
// the doubles cannot tell a small pivot from zero; the nonlinear solver's
// last check solves its binary128 Jacobian with it. Every step is recorded,
// so that a residual can be carried through the same elimination to refine
// an answer.

#include <algorithm>
#include <cmath>
#include <vector>

template <typename Real>
class Elimination
{
public:
    // m rows of n coefficients followed by the right-hand side. An entry at
    // most relativeTolerance times the largest of its column counts as zero.
    Elimination(std::vector<std::vector<Real>> matrix, int unknowns, double relativeTolerance)
        : n(unknowns)
        , m(int(matrix.size()))
        , tolerance(relativeTolerance)
        , rows(std::move(matrix))
    {
        using std::abs;
        // Rows scaled to their largest coefficient, so that one equation
        // written ten times larger does not take every pivot.
        rowScale.assign(size_t(m), Real(1));
        for (int i = 0; i < m; ++i) {
            std::vector<Real>& row = rows[size_t(i)];
            Real largest = 0;
            for (int j = 0; j < n; ++j)
                largest = std::max<Real>(largest, abs(row[size_t(j)]));
            if (largest == 0)
                largest = abs(row[size_t(n)]);
            if (largest == 0)
                continue;
            const Real scale = Real(1) / largest;
            rowScale[size_t(i)] = scale;
            for (Real& entry : row)
                entry *= scale;
        }
    }

    // False when the rows contradict each other.
    bool Reduce()
    {
        using std::abs;
        // Zero is judged against the entries it was made from: each column
        // against its own largest entry, the right-hand sides against theirs.
        std::vector<Real> columnTolerance(size_t(n) + 1, Real(0));
        for (const auto& row : rows) {
            for (int j = 0; j <= n; ++j)
                columnTolerance[size_t(j)] = std::max<Real>(columnTolerance[size_t(j)], abs(row[size_t(j)]));
        }
        for (Real& entry : columnTolerance)
            entry *= Real(tolerance);

        int prow = 0;
        for (int col = 0; col < n && prow < m; ++col) {
            int candidate = -1;
            Real largest = 0;
            for (int r = prow; r < m; ++r) {
                const Real magnitude = abs(rows[size_t(r)][size_t(col)]);
                if (magnitude > largest) {
                    largest = magnitude;
                    candidate = r;
                }
            }
            if (candidate < 0 || largest <= columnTolerance[size_t(col)])
                continue; // a free unknown
            if (candidate != prow) {
                std::swap(rows[size_t(candidate)], rows[size_t(prow)]);
                steps.push_back({candidate, prow, Real(0), true});
            }
            const std::vector<Real>& pivotRow = rows[size_t(prow)];
            const Real pivot = pivotRow[size_t(col)];
            for (int r = prow + 1; r < m; ++r) {
                std::vector<Real>& row = rows[size_t(r)];
                if (abs(row[size_t(col)]) <= columnTolerance[size_t(col)])
                    continue;
                const Real factor = row[size_t(col)] / pivot;
                row[size_t(col)] = 0;
                for (int k = col + 1; k <= n; ++k)
                    row[size_t(k)] -= factor * pivotRow[size_t(k)];
                steps.push_back({r, prow, factor, false});
            }
            pivotColumns.push_back(col);
            ++prow;
        }

        for (int r = prow; r < m; ++r) {
            if (abs(rows[size_t(r)][size_t(n)]) > columnTolerance[size_t(n)])
                return false; // 0 = nonzero
        }
        return true;
    }

    int Rank() const { return int(pivotColumns.size()); }
    bool Underdetermined() const { return Rank() < n; }

    // Solves for right-hand sides given per original row (unscaled); free
    // unknowns are 0.
    std::vector<Real> Solve(std::vector<Real> rhs) const
    {
        for (int i = 0; i < m; ++i)
            rhs[size_t(i)] *= rowScale[size_t(i)];
        for (const Step& step : steps) {
            if (step.swap)
                std::swap(rhs[size_t(step.target)], rhs[size_t(step.source)]);
            else
                rhs[size_t(step.target)] -= step.factor * rhs[size_t(step.source)];
        }
        std::vector<Real> x(size_t(n), Real(0));
        for (int k = int(pivotColumns.size()) - 1; k >= 0; --k) {
            const std::vector<Real>& row = rows[size_t(k)];
            const int col = pivotColumns[size_t(k)];
            Real sum = rhs[size_t(k)];
            for (int j = col + 1; j < n; ++j) {
                if (row[size_t(j)] != 0)
                    sum -= row[size_t(j)] * x[size_t(j)];
            }
            x[size_t(col)] = sum / row[size_t(col)];
        }
        return x;
    }

    // How far each unknown can move when every right-hand side i moves by
    // up to bounds[i]: the inverse taken with magnitudes, |A⁻¹|·bounds, one
    // solve a bound that is not zero.
    std::vector<Real> Reach(const std::vector<Real>& bounds) const
    {
        using std::abs;
        std::vector<Real> reach(size_t(n), Real(0));
        std::vector<Real> unit(size_t(m), Real(0));
        for (int i = 0; i < m; ++i) {
            if (bounds[size_t(i)] == 0)
                continue;
            unit[size_t(i)] = 1;
            const std::vector<Real> column = Solve(unit);
            unit[size_t(i)] = 0;
            for (int j = 0; j < n; ++j)
                reach[size_t(j)] += abs(column[size_t(j)]) * bounds[size_t(i)];
        }
        return reach;
    }

private:
    struct Step
    {
        int target;
        int source;
        Real factor;
        bool swap;
    };

    int n;
    int m;
    double tolerance;
    std::vector<std::vector<Real>> rows;
    std::vector<Real> rowScale;
    std::vector<Step> steps;
    std::vector<int> pivotColumns;
};
