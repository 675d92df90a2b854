import { createContext, useContext, useMemo, type ReactNode } from 'react';
import en from '../../locales/en.json';
import { makeTranslate, type Translate, type TranslationTable } from './translate';

interface I18nValue {
  locale: string;
  t: Translate;
}

const I18nContext = createContext<I18nValue | null>(null);

export function I18nProvider({ children }: { children: ReactNode }) {
  const value = useMemo<I18nValue>(
    () => ({ locale: 'en', t: makeTranslate(en as TranslationTable) }),
    [],
  );
  return <I18nContext.Provider value={value}>{children}</I18nContext.Provider>;
}

export function useTranslation(): I18nValue {
  const value = useContext(I18nContext);
  if (!value) throw new Error('useTranslation must be used inside <I18nProvider>');
  return value;
}
