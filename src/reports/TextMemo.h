#pragma once
#include <QHash>
#include <QString>

namespace quireline {

/// The results of a costly text function for the texts seen last, for report columns whose
/// values repeat (dates, prices, categories). Forgets everything once it holds `capacity` texts,
/// so that columns of unique values cost little memory.
class TextMemo {
public:
    explicit TextMemo(qsizetype capacity = 4096) : capacity_(capacity) {}

    template <typename Compute>
    QString get(const QString& text, Compute&& compute)
    {
        if (const auto it = results_.constFind(text); it != results_.cend())
            return *it;
        QString result = compute(text);
        if (results_.size() >= capacity_)
            results_.clear();
        results_.insert(text, result);
        return result;
    }

private:
    qsizetype capacity_;
    QHash<QString, QString> results_;
};

} // namespace quireline
