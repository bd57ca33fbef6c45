#!/usr/bin/perl
# Finds the texts for a person written straight into a widget's text: a quoted text handed to a
# Qt text setter or text-taking constructor (setText, setToolTip, QLabel(…), addItem(…), …) or to
# a text parameter of the UI kit (filledButton, typeLabel, SettingsRow, showConfirmDialog, …).
# Every such text belongs in the message tables (app/l10n/<area>/app_<lang>.json), read through
# AppLocalizations. A literal with no letter outside its markup and placeholders (a separator, a
# digit, "%1", "<b>") is not a text, nor is an identifier ("todayCard"); the few lettered literals
# that are not words either (unit symbols, the product's name) are listed in
# scripts/literal-exceptions.txt, one a line, as the literal reads once its escapes are resolved
# (surrounding blanks ignored).
#
#   perl scripts/text-literals.pl FILE...          # "<count> <file>" for each file holding any
#   perl scripts/text-literals.pl --list FILE...   # "<file>:<line>: <call>: <text>" for each text
#
# The layer check (scripts/check-layers.sh) compares the counts with scripts/literal-baseline.txt.
# Only Perl's core is used: the check runs before anything is installed.
use strict;
use warnings;

# The call, and which of its arguments (counted from 0) are texts.
my %TEXT_ARGS = (
    # Qt's text setters and text-taking constructors
    setText => [0], setPlaceholderText => [0], setToolTip => [0], setWindowTitle => [0],
    setAccessibleName => [0], setAccessibleDescription => [0], setStatusTip => [0], setWhatsThis => [0],
    setPlainText => [0], setTitle => [0], setPrefix => [0], setSuffix => [0], setSpecialValueText => [0],
    setLabelText => [0], setTabText => [1], setItemText => [1], setHeaderLabels => [0],
    setHorizontalHeaderLabels => [0], addTab => [1, 2], insertItem => [1, 2], addItem => [0, 1],
    addItems => [0], addAction => [0, 1], addMenu => [0, 1], QLabel => [0], QCheckBox => [0],
    QRadioButton => [0], QGroupBox => [0], QAction => [0, 1], QMenu => [0], QListWidgetItem => [0, 1],
    # the UI kit (app/shared): buttons, labels, dialogs, rows, fields, pages, sheets
    kitButton => [1], filledButton => [0], tonalButton => [0], dangerButton => [0], outlinedButton => [0],
    textButton => [0], iconButton => [1], buttonText => [0], typeLabel => [0], plainTextLabel => [0],
    ClampedLabel => [1], ElidedLabel => [0], setFullText => [0], say => [0], snack => [0],
    showSnackBarNow => [1], SectionCard => [0], messageDialogLayout => [1], dialogText => [0],
    dialogButton => [0], showConfirmDialog => [1, 2, 3, 4], showMessageDialog => [1, 2, 3],
    askToConfirm => [1, 2, 3, 4], confirmDeleteDialog => [1, 2], ConfirmDeleteDialog => [1, 2],
    pickSaveFile => [1], pickOpenFile => [1], pickFolder => [1], FilterButton => [0], addLinkRow => [1],
    addCaveatBlock => [0, 1], LoadingDialog => [0], showLoadingDialog => [1], withOfflineHint => [0],
    OutlinedField => [0], setLabel => [0, 1], setHint => [0], setError => [0], setSubtitle => [0],
    setCaption => [0], Page => [0], ReportSectionCard => [0, 1], showError => [0],
    reportGroupHeader => [0], SearchSortBar => [0], addSort => [0], settingsSectionHeader => [0],
    SettingsRow => [0, 1], SettingsSwitchRow => [0, 1], SettingsGroup => [0, 1], askShareChoice => [1],
    SuggestedValuePicker => [0, 3], choreSheetColumn => [2], EventHistoryScreen => [0, 1, 3],
    InfoSheetContent => [0, 1], showInfoSheet => [1, 2], PropertyChoiceSheet => [0, 1],
    choosePropertyInSheet => [1, 2], addHeadline => [0], addMutedText => [0], addSectionTitle => [0],
    TreatmentsReferenceCard => [1],
);

# Calls that only turn a literal into a QString: the literal belongs to the call around them.
my %WRAPPER = map { $_ => 1 } qw(QStringLiteral QLatin1String QLatin1StringView QStringView QString tr
    QT_TR_NOOP QObject::tr QString::fromUtf8 QString::fromLatin1);
my %KEYWORD = map { $_ => 1 } qw(if while for switch return sizeof catch co_return co_await decltype);

my $list = 0;
if (@ARGV && $ARGV[0] eq '--list') {
    $list = 1;
    shift @ARGV;
}
my @files = @ARGV;
if (!@files) {
    chomp(@files = <STDIN>);
}

my %exception;
my $exceptions = 'scripts/literal-exceptions.txt';
if (open(my $ex, '<', $exceptions)) {
    while (my $line = <$ex>) {
        chomp $line;
        next if $line =~ /^#/ || $line eq '';
        utf8::decode($line);
        $exception{$line} = 1;
    }
    close $ex;
}

# The text of a literal's body, its escapes resolved, as characters.
sub decoded {
    my ($body) = @_;
    my $bytes = '';
    while ($body =~ /\G(?:\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})|\\x([0-9A-Fa-f]+)|\\([0-7]{1,3})|\\(.)|([^\\]+))/gs) {
        if (defined $1 || defined $2) {
            my $c = chr(hex(defined $1 ? $1 : $2));
            utf8::encode($c);
            $bytes .= $c;
        } elsif (defined $3) {
            $bytes .= chr(hex($3) & 0xFF);
        } elsif (defined $4) {
            $bytes .= chr(oct($4) & 0xFF);
        } elsif (defined $5) {
            my %simple = (n => "\n", t => "\t", r => "\r", '0' => "\0");
            $bytes .= exists $simple{$5} ? $simple{$5} : $5;
        } else {
            $bytes .= $6;
        }
    }
    utf8::decode($bytes);
    return $bytes;
}

# Tokens of one file: [kind, text or decoded value, line], comments and preprocessor lines left out.
sub tokens {
    my ($src) = @_;
    my @toks;
    my $line = 1;
    my $lineStart = 1;
    pos($src) = 0;
    while (pos($src) < length($src)) {
        if ($src =~ /\G\n/gc) {
            $line++;
            $lineStart = 1;
        } elsif ($src =~ /\G[ \t\r\f]+/gc) {
        } elsif ($src =~ m{\G//[^\n]*}gc) {
        } elsif ($src =~ m{\G/\*(.*?)\*/}gcs) {
            $line += ($1 =~ tr/\n//);
        } elsif ($lineStart && $src =~ /\G#((?:[^\n\\]|\\.)*)/gcs) {
            $line += ($1 =~ tr/\n//);
        } elsif ($src =~ /\G(?:u8|u|U|L)?R"([^()\\ ]{0,16})\((.*?)\)\1"/gcs) {
            my $body = $2;
            utf8::decode($body);
            push @toks, ['str', $body, $line];
            $line += ($body =~ tr/\n//);
            $lineStart = 0;
        } elsif ($src =~ /\G(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"(?:_[A-Za-z0-9_]+)?/gc) {
            push @toks, ['str', decoded($1), $line];
            $lineStart = 0;
        } elsif ($src =~ /\G(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*'/gc) {
            push @toks, ['chr', '', $line];
            $lineStart = 0;
        } elsif ($src =~ /\G([A-Za-z_][A-Za-z0-9_]*)/gc) {
            push @toks, ['id', $1, $line];
            $lineStart = 0;
        } elsif ($src =~ /\G(\.?[0-9](?:[0-9A-Za-z_.']|[eEpP][+-])*)/gc) {
            push @toks, ['num', $1, $line];
            $lineStart = 0;
        } elsif ($src =~ /\G(->|::|<<|>>|<=|>=|==|!=|&&|\|\||.)/gcs) {
            push @toks, ['p', $1, $line];
            $lineStart = 0;
        }
    }
    return @toks;
}

# The called name of the "(" at index $p (A::B qualifiers kept, template arguments skipped); undef
# for a grouping paren.
sub calledName {
    my ($toks, $p) = @_;
    my $k = $p - 1;
    if ($k >= 0 && $toks->[$k][1] eq '>' && $toks->[$k][0] eq 'p') {
        my $depth = 0;
        while ($k >= 0) {
            my $t = $toks->[$k][1];
            if ($t eq '>') { $depth++ }
            elsif ($t eq '>>') { $depth += 2 }
            elsif ($t eq '<') { $depth--; last if $depth == 0 }
            elsif ($t eq ';' || $t eq '{' || $t eq '}') { return undef }
            $k--;
        }
        $k--;
    }
    return undef if $k < 0 || $toks->[$k][0] ne 'id';
    my $j = $k;
    $j -= 2 while $j >= 2 && $toks->[$j - 1][1] eq '::' && $toks->[$j - 2][0] eq 'id';
    my $name = join('', map { $_->[1] } @{$toks}[$j .. $k]);
    return $KEYWORD{$name} ? undef : $name;
}

# Is the "{" at $b a braced list (an argument or an initialiser) rather than a block?
sub bracedList {
    my ($toks, $b) = @_;
    return 1 if $b == 0;
    my $prev = $toks->[$b - 1];
    return 1 if $prev->[0] eq 'p' && $prev->[1] =~ /^(?:\(|,|=|\?|:|\{|return)$/;
    return 1 if $prev->[0] eq 'id' && $prev->[1] ne 'else' && $prev->[1] ne 'do' && $prev->[1] ne 'const'
        && $prev->[1] ne 'override' && $prev->[1] ne 'mutable' && $prev->[1] ne 'noexcept';
    return 0;
}

# "<line>\t<call>\t<text>" for each text of the file handed to a text argument.
sub textsOf {
    my ($src) = @_;
    my @toks = tokens($src);
    my @found;
    my @stack; # [index, name, args so far, is a braced list]
    my $i = 0;
    while ($i < @toks) {
        my $t = $toks[$i];
        if ($t->[0] eq 'str') {
            my $text = $t->[1];
            my $j = $i;
            while ($j + 1 < @toks && $toks[$j + 1][0] eq 'str') {
                $j++;
                $text .= $toks[$j][1];
            }
            my $depth = @stack;
            # NAME("…"): the wrapper's paren holds only the literal
            if (@stack && $stack[-1][0] == $i - 1 && defined $stack[-1][1] && $WRAPPER{$stack[-1][1]}
                && $j + 1 < @toks && $toks[$j + 1][1] eq ')') {
                $depth--;
            }
            for (my $d = $depth - 1; $d >= 0; $d--) {
                my $entry = $stack[$d];
                my $open = $toks[$entry->[0]][1];
                if ($open eq '(' && defined $entry->[1]) {
                    my $name = $entry->[1];
                    $name =~ s/^.*:://;
                    my $positions = $TEXT_ARGS{$name};
                    if ($positions && grep { $_ == $entry->[2] } @$positions) {
                        push @found, "$t->[2]\t$name\t$text" if isText($text);
                    }
                    last;
                }
                last if $open eq '{' && !$entry->[3];
                last if $open eq '[';
            }
            $i = $j + 1;
            next;
        }
        my $x = $t->[1];
        if ($t->[0] eq 'p' && ($x eq '(' || $x eq '[' || $x eq '{')) {
            my $name = $x eq '(' ? calledName(\@toks, $i) : undef;
            push @stack, [$i, $name, 0, $x eq '{' ? bracedList(\@toks, $i) : 0];
        } elsif ($t->[0] eq 'p' && ($x eq ')' || $x eq ']' || $x eq '}')) {
            pop @stack if @stack;
        } elsif ($t->[0] eq 'p' && $x eq ',' && @stack) {
            $stack[-1][2]++;
        }
        $i++;
    }
    return @found;
}

# A text for a person: a letter outside markup and placeholders, not an identifier (an accessible
# name such as "todayCard" that tests look a widget up by) and not one of the listed non-words.
sub isText {
    my ($text) = @_;
    my $words = $text;
    $words =~ s/<[^<>]*>|&[a-z]+;|&#[0-9]+;|%L?[0-9]+//g;
    return 0 unless $words =~ /\p{L}/;
    return 0 if $text =~ /^[a-z][a-z0-9]*(?:[A-Z][a-z0-9]*)+$/ || $text =~ /^[a-z][a-z0-9]*(?:_[a-z0-9]+)+$/;
    my $trimmed = $words;
    $trimmed =~ s/^\s+|\s+$//g;
    return 0 if $exception{$text} || $exception{$trimmed};
    return 1;
}

binmode STDOUT, ':encoding(UTF-8)';
for my $file (@files) {
    open(my $fh, '<', $file) or die "cannot read $file: $!\n";
    local $/;
    my $src = <$fh>;
    close $fh;
    my @texts = textsOf($src);
    next unless @texts;
    if ($list) {
        for my $found (@texts) {
            my ($line, $call, $text) = split /\t/, $found, 3;
            $text =~ s/\n/\\n/g;
            print "$file:$line: $call: $text\n";
        }
    } else {
        print scalar(@texts), " $file\n";
    }
}
