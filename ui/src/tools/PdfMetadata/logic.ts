// The metadata form starts empty; the fields and how keywords are stored are the stamping job's rules.
import type { MetadataFields } from '../../engines/pdf/jobs/rules/stamp';

export const EMPTY_FIELDS: MetadataFields = { title: '', author: '', subject: '', keywords: '' };
