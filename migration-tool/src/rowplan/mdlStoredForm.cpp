#include "mdlStoredForm.h"

#include <cstdlib>

#include "mdlDecimal.h"

using vyndb::Value;

std::optional<std::string> StoredForm(const TZielspalte& c, const Value& v) {
  if (vyndb::IsNull(v)) return std::nullopt;
  switch (c.Art) {
    case TZielArt::Integer:
    case TZielArt::Decimal:
      if (const auto number = NumberOf(v)) {
        return DecimalText(Rounded(*number, c.Art == TZielArt::Integer ? 0 : c.Scale));
      }
      break;
    case TZielArt::Float:
      if (const auto number = NumberOf(v))
        return ShortestText(static_cast<float>(AsDouble(*number)));
      break;
    case TZielArt::Double:
      if (const auto* d = std::get_if<double>(&v)) return ShortestText(*d);
      if (const auto number = NumberOf(v)) return ShortestText(AsDouble(*number));
      break;
    case TZielArt::Text: {
      std::string bytes = BytesOf(v);
      if (c.FixedChar) return std::string(TrimTrailingBlanks(bytes));
      while (c.MaxChars >= 0 && !bytes.empty() && bytes.back() == ' ' &&
             CountChars(bytes) > c.MaxChars) {
        bytes.pop_back();
      }
      return bytes;
    }
    case TZielArt::Date:
      if (const auto* dt = std::get_if<vyndb::DateTime>(&v)) return vyndb::ValueToText(dt->date);
      break;
    case TZielArt::DateTime:
      if (const auto* d = std::get_if<vyndb::Date>(&v)) {
        return vyndb::ValueToText(vyndb::DateTime{*d, {}});
      }
      if (const auto* dt = std::get_if<vyndb::DateTime>(&v)) {
        vyndb::DateTime stored = *dt;
        stored.time.microsecond = TruncatedMicros(stored.time.microsecond, c.Scale);
        return vyndb::ValueToText(stored);
      }
      break;
    case TZielArt::Time:
      if (const auto* t = std::get_if<vyndb::Time>(&v)) {
        vyndb::Time stored = *t;
        stored.microsecond = TruncatedMicros(stored.microsecond, c.Scale);
        return vyndb::ValueToText(stored);
      }
      break;
    default:
      break;
  }
  return BytesOf(v);
}

int CompareStoredForms(const TZielspalte& column, const std::optional<std::string>& a,
                       const std::optional<std::string>& b) {
  if (!a || !b) return static_cast<int>(a.has_value()) - static_cast<int>(b.has_value());
  const auto sign = [](auto order) { return (order > 0) - (order < 0); };
  switch (column.Art) {
    case TZielArt::Integer:
    case TZielArt::Decimal: {
      auto x = ParsePlainDecimal(*a);
      auto y = ParsePlainDecimal(*b);
      if (!x || !y) break;
      for (TDecimal* d : {&*x, &*y}) {
        if (IsZero(*d)) d->Negative = false;
      }
      if (x->Negative != y->Negative) return x->Negative ? -1 : 1;
      // Magnitudes: more whole digits is larger, else digit by digit, fractions padded.
      int order =
          x->Whole.size() != y->Whole.size()
              ? sign(static_cast<long>(x->Whole.size()) - static_cast<long>(y->Whole.size()))
              : sign(x->Whole.compare(y->Whole));
      if (order == 0) {
        const std::size_t digits = std::max(x->Fraction.size(), y->Fraction.size());
        x->Fraction.resize(digits, '0');
        y->Fraction.resize(digits, '0');
        order = sign(x->Fraction.compare(y->Fraction));
      }
      return x->Negative ? -order : order;
    }
    case TZielArt::Float:
    case TZielArt::Double: {
      const double x = std::strtod(a->c_str(), nullptr);
      const double y = std::strtod(b->c_str(), nullptr);
      return sign(x - y);
    }
    default:
      break;
  }
  return sign(a->compare(*b));
}

std::string ReportValue(const std::optional<std::string>& stored) {
  if (!stored) return "NULL";
  std::string shown = *stored;
  if (shown.size() > 60) {
    std::size_t cut = 60;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(shown[cut]))) --cut;
    shown = shown.substr(0, cut) + "…";
  }
  return "'" + shown + "'";
}

std::string ChangeExample(const Value& source, const TZielspalte& target, const Value& copied) {
  const std::optional<std::string> shown =
      vyndb::IsNull(source) ? std::nullopt : std::optional<std::string>(BytesOf(source));
  return ReportValue(shown) + " → " + ReportValue(StoredForm(target, copied));
}
