#!/usr/bin/perl
# Doxygen's input filter for the engine's headers. They document every public class and
# operation in plain // comments: a line or a short block above a declaration, or above
# a run of related ones (a getter beside its setter), and a trailing comment after an
# enumerator or a field. This hands those to Doxygen as /// and ///< comments, and a
# comment above a run of declarations as the documentation of each of them (a member
# group), so the headers keep the project's comment style and the reference reads the
# same words. A block that stands before a blank line, a preprocessor line, a namespace,
# an access label or a closing brace belongs to no declaration and is left alone.
use strict;
use warnings;

my @lines = <>;
my @out;
my $comment = qr{^\s*//(?!/)};
for (my $i = 0; $i < @lines; $i++) {
    if ($lines[$i] !~ $comment) {
        my $line = $lines[$i];
        $line =~ s~([;,{]\s*)//(?!/)\s?~$1///< ~ unless $line =~ m~^\s*\}~;
        push @out, $line;
        next;
    }
    my $end = $i;
    $end++ while $end + 1 < @lines && $lines[$end + 1] =~ $comment;
    my $next = $end + 1 < @lines ? $lines[$end + 1] : "";
    if ($next =~ m{^\s*($|#|namespace\b|\}|public:|private:|protected:)}) {
        push @out, @lines[$i .. $end];
        $i = $end;
        next;
    }
    my @block = map { (my $l = $_) =~ s{^(\s*)//}{$1///}; $l } @lines[$i .. $end];
    if ($next =~ m{^\s*(class|struct|enum|template|union)\b}) {
        push @out, @block;
        $i = $end;
        next;
    }
    # The block documents the declaration below it, and with it the declarations
    # right after that are the same property's other accessors (setX beside getX or
    # isX), which Doxygen is told by a member group.
    my $stem = stem($next);
    my $run_end = $end + 1;
    my $depth = 0;
    while ($run_end < @lines) {
        my $line = $lines[$run_end];
        # A declaration goes on while its line has not ended it.
        my $continued = $run_end > $end + 1 && $lines[$run_end - 1] !~ m~[;}]\s*(//.*)?$~;
        if ($depth == 0 && $run_end > $end + 1 && !$continued) {
            last if !defined $stem || !defined stem($line) || stem($line) ne $stem;
        }
        $depth += () = $line =~ /\{/g;
        $depth -= () = $line =~ /\}/g;
        $run_end++;
    }
    # The group's marks share lines with the comment and the last declaration, so
    # that Doxygen's messages keep the header's line numbers.
    $block[0] =~ s~^(\s*)~$1/**\@{*/ ~;
    push @out, @block;
    for my $j ($end + 1 .. $run_end - 1) {
        (my $line = $lines[$j]) =~ s~([;,{]\s*)//(?!/)\s?~$1///< ~;
        $line =~ s~\n$~ /**\@}*/\n~ if $j == $run_end - 1;
        push @out, $line;
    }
    $i = $run_end - 1;
}
print @out;

# The name of the operation a line declares, without get, set or is.
sub stem {
    my ($line) = @_;
    return undef unless $line =~ m{^\s*[\w:<>&*\[\] ,]*?\b(\w+)\s*\(};
    (my $name = $1) =~ s{^(get|set|is)(?=[A-Z])}{};
    return $name;
}
