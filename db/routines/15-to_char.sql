-- Oracle's TO_CHAR(number, mask, 'NLS_NUMERIC_CHARACTERS=''dg''') for the ERP's SQL: label layouts and
-- their fields format numbers with the decimal comma this way, whatever the session's own settings.
--
-- The ERP writes TO_CHAR unqualified, as Oracle finds it in every schema. These overloads live in
-- "public", the schema every session's default search path holds, so layout SQL runs as the ERP wrote
-- it on any connection (the host's included) without a search path of our own. Only the
-- three-argument form is added: the built-in one- and two-argument forms of pg_catalog are untouched
-- (pg_catalog is searched first, so nothing here can shadow them).
--
-- D and G in the mask are the decimal and group characters the third argument names (the period and
-- the comma when it names none); "." and "," stay the period and the comma, as in Oracle. Everything
-- else is PostgreSQL's numeric TO_CHAR: 9, 0, FM, S, MI, PR, EEEE, V, RN, TH. A null argument gives
-- null, as in Oracle.

create function public.to_char(p_valor numeric, p_mascara text, p_nls text)
returns text
language plpgsql
immutable strict parallel safe
set search_path = pg_catalog
as $$
declare
  v_mascara constant text := translate(p_mascara, 'DdGg', '..,,');
  v_caracteres text[];
begin
  if v_mascara = p_mascara then
    return to_char(p_valor, p_mascara);
  end if;
  v_caracteres := regexp_match(p_nls, 'NLS_NUMERIC_CHARACTERS\s*=\s*''(.)(.)''', 'i');
  if v_caracteres is null then
    v_caracteres := array['.', ','];
  end if;
  return translate(to_char(p_valor, v_mascara), '.,', v_caracteres[1] || v_caracteres[2]);
end
$$;
comment on function public.to_char(numeric, text, text) is
  'TO_CHAR do Oracle com NLS_NUMERIC_CHARACTERS: D e G da máscara viram os separadores decimal e de milhar informados.';

-- Whole numbers exactly (a bigint past 2^53 would not survive double precision), and floating point
-- (which PostgreSQL would otherwise not pass to numeric on its own).
create function public.to_char(p_valor bigint, p_mascara text, p_nls text)
returns text
language sql
immutable strict parallel safe
set search_path = pg_catalog
as $$ select public.to_char(p_valor::numeric, p_mascara, p_nls) $$;
comment on function public.to_char(bigint, text, text) is 'TO_CHAR do Oracle com NLS_NUMERIC_CHARACTERS (inteiros).';

create function public.to_char(p_valor double precision, p_mascara text, p_nls text)
returns text
language sql
immutable strict parallel safe
set search_path = pg_catalog
as $$ select public.to_char(p_valor::numeric, p_mascara, p_nls) $$;
comment on function public.to_char(double precision, text, text) is
  'TO_CHAR do Oracle com NLS_NUMERIC_CHARACTERS (ponto flutuante).';
