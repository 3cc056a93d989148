// The numeric-box list store: stored form, built-in lists, reads and writes by panel key.
#include "settings/combo_list_store.h"

#include "platform/format.h"

namespace kelvo {
namespace {

// The built-in lists: per key its lists, items separated by ";" and lists by "|"; lists not
// given are the single item 0.
struct DefaultBlock {
  const char* key;
  // A list that is just "A" stands for kAngles. An empty string gives the key ten lists of 0.
  const char* lists;
};

constexpr const char* kAngles = "0;15;30;45;60;90;-15;-30;-45;-60";

const DefaultBlock kDefaults[] = {
    {"sen_com", "A|0;1000;2000;3000|0;50;100;150;200;250|0,0;50,50;60,60;75,75;90,90;0,100;0,120"},
    {"sikaku_com",
     "100,100;500,500;1000,1000|0,0;500,500;1000,1000;0,200;0,175;0,150;0,125;0,100|"
     "0,0;50,50;100,100;100,-100;0,100;100,0|50,50;70,70;75,75;100,100;-50,-50;-60,-60;-70,-70;"
     "-75,-75|A"},
    {"en_com", "500;600;700;800;900;1000|1;0.8;0.7;0.6;0.5;1.8;1.7;1.6;1.5|A"},
    {"mozi_com", "A"},
    {"sunpo_com", "A|7;8;9;10;11;12|17;18;19;20;22;24"},
    {"fukusen_com",
     "50;100;1000;2000|0;1;2;3;4;5;10;20|50;60;75;100;200;300|50;60;75;100;200;300|"
     "-50;-60;-75;-100;50;60;75;100"},
    {"ten_com",
     "910,910;455,455;1820,1820|A|1;2;3;4;5;6;7;8;9|0.2;0.4;0.6;0.8;1.0;1.2|2;3;4;5;6;7;8;9|"
     "0.2;0.4;0.6;0.8;1.0;1.2"},
    {"gazou_com", "200,200;300,300;400,400"},
    {"hatch_com", "A|1;2;3;10;20;30;100;200;300|1;2;3;10;20;30;100;200;300"},
    {"jwzukei_com",
     "1,1;1.5,1.5;2,2;0.5,0.5;-1,1;1,-1;-1,-1|1000,1000;1200,1200;1800,1800;1900,1900|A|"
     "36;40;50;70;85;95;100;120|35;40;45;50;100|600;900;1000;1200;1500;1700;1800;2000|"
     "0;10;20;30;40;50|A|A"},
    {"mentori_com", "0;30;40;50;100;150;200;300|0,0;30,30;40,40;50,50;100,100"},
    {"takakukei_com", "30,30;45,45;3,3;4,4;4.5,4.5;5,5|3;5;6;7;8;9;10|A|100;300;500;1000;2000"},
    {"seiri_com",
     "0,0;10,10;50,50;100,100;150,150;200,200|0;1;2;3;4;5;6;7;8|"
     "0.1;0.2;0.3;0.4;0.5;0.6;0.7;0.8;0.9"},
    {"qzzukei_com", "1,1;1.5,1.5;2,2;0.5,0.5;-1,1;1,-1;-1,-1|A"},
    {"hikidasi_com",
     "A|0;1;2;3;4;5;6;7;8|0.1;0.5;1;1.5;2;2.5;3;3.5|A|0;2;2.5;3;3.5;4;4.5;5;5.5|"
     "0;1;2;3;4;5;6;7;8|0;1;2;3;4;5;6;7;8"},
    {"qztategu_com",
     "800,800;1000,1000;1500,1000;1800,1800;1800,1900|A|800;1000;1200;1500;1700;1800;1900;2000"},
    {"insatu_com", "100;86;82;70;61;50;200;141;122;115|A"},
    {"cyubun_com",
     "2;3;4;5;6;7;8;9;10|100;125;150;175;200;250;300|0.2;0.25;0.4;0.5;0.6;0.75;0.8;0.9|"
     "0;5;10;20;25;30;50;100;200|0;5;10;20;25;30;50;100;200|2;3;4;5;6;7;8;9;10|"
     "100;200;300;400;500;600;700;800;900;1000"},
    {"fukusya_com", "A|1,1;1.5,1.5;2,2;0.5,0.5;-1,1;1,-1;-1,-1"},
    {"fairu_com", "1,1;1.5,1.5;2,2;0.5,0.5;-1,1;1,-1;-1,-1|A"},
    {"keisan_com", "1;5;10;15;20;25;30;35"},
    {"sesen_com", "1000;2000;3000;4000;5000;6000;7000;8000|A"},
    {"kyokusen_com", ""},
    {"buzai_com", "50,50;70,70;75,75;100,100;-50,-50;-60,-60;-70,-70;-75,-75|A|A"},
    {"buntoku_com", "1,1;1.5,1.5;2,2;0.5,0.5;-1,1;1,-1;-1,-1|A"},
};

constexpr int kListsPerKey = 10;
const QString kBlank = QStringLiteral(" ");

}  // namespace

// Replaces the whole store. Items are split by ";" in the stored text but by a carriage return in
// memory.
void ComboListStore::LoadStored(const QString& suchibox_data) {
  lines_.clear();
  for (const QString& line : suchibox_data.split(QLatin1Char('/')))
    lines_.append(QString(line).replace(QLatin1Char(';'), QLatin1Char('\r')));
  // buntoku_com is the last built-in key, so its absence means the text is empty or does not reach
  // the final block. Everything just loaded is then dropped for the built-in lists.
  if (FindKey(QStringLiteral("buntoku_com")) < 0) DefaultComboLists();
}

QString ComboListStore::StoredForm() const {
  // Joined rather than each line ended by "/": reading splits at every "/", so this reads back
  // line for line, where a closing "/" would add an empty line at every start.
  QStringList lines;
  // Taken by value because replace() edits in place; the lines in memory must keep their carriage
  // returns.
  for (QString line : lines_) lines.append(line.replace(QLatin1Char('\r'), QLatin1Char(';')));
  return lines.join(QLatin1Char('/'));
}

void ComboListStore::DefaultComboLists() {
  lines_.clear();
  for (const DefaultBlock& b : kDefaults) {
    lines_.append(QString::fromLatin1(b.key));
    QStringList lists;
    // Splitting an empty string would yield one empty list, and the first list would then be blank
    // instead of 0.
    if (*b.lists) lists = QString::fromLatin1(b.lists).split(QLatin1Char('|'));
    for (int i = 0; i < kListsPerKey; ++i) {
      QString list = i < lists.size() ? lists[i] : QStringLiteral("0");
      if (list == QLatin1String("A")) list = QString::fromLatin1(kAngles);
      lines_.append(list.replace(QLatin1Char(';'), QLatin1Char('\r')));
    }
  }
}

// Gives the index of the key's own line, ignoring case, or -1. All lines are compared, lists
// included, and the first match wins.
int ComboListStore::FindKey(const QString& key) const {
  for (int i = 0; i < lines_.size(); ++i)
    if (lines_[i].compare(key, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void ComboListStore::combo_data_read(const QString& key, int& position, QString& result,
                                     int offset) const {
  const int p = FindKey(key);
  if (p < 0) return;
  const int n = p + offset;
  // An empty line or one past the end reads as a single space, so a known key never gives an empty
  // result.
  result = n >= 0 && n < lines_.size() && !lines_[n].isEmpty() ? lines_[n] : kBlank;
  position = p;
}

// Takes an absolute line index. Unlike combo_data_read, an index out of range leaves the result
// unchanged instead of blanking it.
void ComboListStore::combo_data_read_next(int n, QString& result) const {
  if (n < 0 || n >= lines_.size()) return;
  result = lines_[n].isEmpty() ? kBlank : lines_[n];
}

// Always covers ten lines starting at the key plus the offset. In the built-in layout offset 1
// fills exactly the key's own lists, while 2 would also overwrite the next key's line. Items must
// already be joined by carriage returns, and a "/" inside a list would split it at the next load.
void ComboListStore::combo_data_write(const QString& key, int offset, const QStringList& lists) {
  const int p = FindKey(key);
  if (p < 0) return;
  for (int i = 0; i < kListsPerKey; ++i) {
    const int n = p + offset + i;
    if (n < 0 || n >= lines_.size()) continue;  // a cut-short store is not grown
    // Lists the caller leaves out are not preserved; they count as blank and get the fallback
    // below.
    const QString list = i < lists.size() ? lists[i] : QString();
    QString value = list;
    // A blank first list becomes 1, a blank second one 2 and later ones a space. Writing only "5"
    // thus stores "5", "2" and eight spaces.
    if (Trim(list).isEmpty()) value = i == 0 ? QStringLiteral("1") : i == 1 ? QStringLiteral("2") : kBlank;
    lines_[n] = value;
  }
}

}  // namespace kelvo
